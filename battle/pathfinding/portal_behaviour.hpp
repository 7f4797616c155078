#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <vector>

namespace brindlemark {

/// A lift, stair or door of the path grid, on an object tagged "PathPortal" that also carries a box collider
/// giving its extent. Every cell of the portal leads to the middle cell of each endpoint.
class PortalBehaviour : public brindle::Component {
public:
    /// The portals this one leads to, in order; set in the scene (template field "Endpoints"). Empty by default.
    std::vector<brindle::Ref<PortalBehaviour>> Endpoints{};
};

}  // namespace brindlemark
