#pragma once

#include "battle/pathfinding/grid_coordinates.hpp"

namespace brindlemark {

/// A zone's rectangle of cells, inclusive on every side. Rows grow upwards: TopLeft.Y >= BottomRight.Y.
class GridBounds {
public:
    GridBounds(GridCoordinates topLeft, GridCoordinates bottomRight)
        : TopLeft(topLeft),
          BottomRight(bottomRight),
          TopRight{bottomRight.X, topLeft.Y},
          BottomLeft{topLeft.X, bottomRight.Y} {}

    /// True when the cell lies inside the rectangle or on its edge.
    bool Contains(GridCoordinates gc) const {
        return TopLeft.X <= gc.X && gc.X <= TopRight.X && BottomLeft.Y <= gc.Y && gc.Y <= TopLeft.Y;
    }

    GridCoordinates TopLeft;
    GridCoordinates BottomRight;
    GridCoordinates TopRight;
    GridCoordinates BottomLeft;
};

}  // namespace brindlemark
