#pragma once

#include "battle/pathfinding/grid_coordinates.hpp"
#include "engine/core/vector3.hpp"

#include <optional>

namespace brindlemark {

/// Conversions between world positions and grid cells.
class GridHelper {
public:
    /// The cell holding the world point (x, y), or none for a point left of or below the grid's origin (and for
    /// values that are not finite numbers or lie too far out to number). Points right of or above the grid give
    /// cells that GameGridBase::GetCell does not know.
    static std::optional<GridCoordinates> ToGrid(float x, float y);
    static std::optional<GridCoordinates> ToGrid(brindle::Vector3 position) { return ToGrid(position.x, position.y); }
    /// The world position of the cell's lower-left corner (z = 0). Add half a cell to x for its middle.
    static brindle::Vector3 ToWorld(GridCoordinates coordinates);
};

}  // namespace brindlemark
