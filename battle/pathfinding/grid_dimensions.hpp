#pragma once

#include "engine/core/vector2.hpp"

namespace brindlemark {

/// The one path grid laid over the battle ground and the town.
struct GridDimensions {
    /// Cell width in world units.
    static constexpr int X_SIZE = 52;
    /// Cell height in world units.
    static constexpr int Y_SIZE = 52;
    /// Number of columns (x = 0..56).
    static constexpr int X_MAX = 57;
    /// Number of rows (y = 0..22).
    static constexpr int Y_MAX = 23;
    /// World position of the grid's lower-left corner.
    static constexpr brindle::Vector2 ZERO_POINT{0.0f, 0.0f};
};

}  // namespace brindlemark
