#pragma once

#include "engine/scene/ref.hpp"

namespace brindle {
class GameObject;
}  // namespace brindle

namespace brindlemark {

/// One mission's icon on the missions map.
struct UIMissionOnMap {
    /// The icon's scene object.
    brindle::Ref<brindle::GameObject> MissionObject;
    /// The mission's Id.
    int Id = 0;
};

}  // namespace brindlemark
