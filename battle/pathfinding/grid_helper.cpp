#include "battle/pathfinding/grid_helper.hpp"

#include "battle/pathfinding/grid_dimensions.hpp"

#include <cmath>

namespace brindlemark {

namespace {

// Far beyond the grid, yet safely inside int, so the truncation below is always defined.
constexpr float FAR_OUT = 1.0e6f;

}  // namespace

std::optional<GridCoordinates> GridHelper::ToGrid(float x, float y) {
    const float qx = (x - GridDimensions::ZERO_POINT.x) / GridDimensions::X_SIZE;
    const float qy = (y - GridDimensions::ZERO_POINT.y) / GridDimensions::Y_SIZE;
    if (!(qx >= 0.0f) || !(qy >= 0.0f)) return std::nullopt;  // also NaN
    if (!(qx < FAR_OUT) || !(qy < FAR_OUT)) return std::nullopt;
    return GridCoordinates{static_cast<int>(qx), static_cast<int>(qy)};
}

brindle::Vector3 GridHelper::ToWorld(GridCoordinates coordinates) {
    return {static_cast<float>(coordinates.X * GridDimensions::X_SIZE),
            static_cast<float>(coordinates.Y * GridDimensions::Y_SIZE), 0.0f};
}

}  // namespace brindlemark
