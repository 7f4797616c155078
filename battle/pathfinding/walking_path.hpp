#pragma once

#include "battle/pathfinding/waypoint.hpp"
#include "engine/core/vector3.hpp"

#include <utility>
#include <vector>

namespace brindlemark {

/// A path to walk: the cells in order (the first is the cell the walk starts from) and the exact end position.
struct WalkingPath {
    WalkingPath(std::vector<Waypoint> points, brindle::Vector3 finalPoint)
        : Points(std::move(points)), FinalPoint(finalPoint) {}

    std::vector<Waypoint> Points;
    /// The destination asked for, in world units.
    brindle::Vector3 FinalPoint;
};

}  // namespace brindlemark
