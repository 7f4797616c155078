#pragma once

#include "battle/pathfinding/grid_coordinates.hpp"

#include <algorithm>
#include <vector>

namespace brindlemark {

/// What one grid cell allows: whether it is ground, and the cells it reaches through portals.
struct CellAccessiblityInfo {
    /// The cell is walkable ground; false until the ground pass marks it.
    bool CanWalk = false;
    /// Cells linked to this one through portals, without repeats, in the order they were linked (the search
    /// tries them in this order).
    std::vector<GridCoordinates> AvaliableCells{};

    bool IsLinkedTo(GridCoordinates cell) const {
        return std::find(AvaliableCells.begin(), AvaliableCells.end(), cell) != AvaliableCells.end();
    }
    /// Adds the link unless it is there already.
    void AddLink(GridCoordinates cell) {
        if (!IsLinkedTo(cell)) AvaliableCells.push_back(cell);
    }
    void RemoveLink(GridCoordinates cell) {
        AvaliableCells.erase(std::remove(AvaliableCells.begin(), AvaliableCells.end(), cell), AvaliableCells.end());
    }
};

}  // namespace brindlemark
