#pragma once

#include "battle/pathfinding/grid_coordinates.hpp"

namespace brindlemark {

/// One cell of a walking path.
struct Waypoint {
    GridCoordinates Coordinates{};
    /// The walker enters this cell through a portal (it teleports instead of walking).
    bool PortalPoint = false;

    bool operator==(const Waypoint&) const = default;
};

}  // namespace brindlemark
