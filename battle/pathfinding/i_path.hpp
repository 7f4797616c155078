#pragma once

#include "battle/pathfinding/walking_path.hpp"
#include "engine/core/vector3.hpp"

#include <optional>

namespace brindlemark {

/// A path builder.
class IPath {
public:
    virtual ~IPath() = default;
    /// The path from one world position to another (only x and y count), or none when there is no way.
    virtual std::optional<WalkingPath> BuildPath(brindle::Vector3 from, brindle::Vector3 to) const = 0;
};

}  // namespace brindlemark
