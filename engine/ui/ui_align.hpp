#pragma once

namespace brindle {

/// One of nine places in a box: texts in their rectangles, children in layout groups.
enum class UiAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 for left, 0.5 for centre, 1 for right.
inline float HorizontalFactor(UiAlign align) { return static_cast<float>(static_cast<int>(align) % 3) * 0.5f; }
/// 0 for upper, 0.5 for middle, 1 for lower (downwards from the top).
inline float VerticalFactor(UiAlign align) { return static_cast<float>(static_cast<int>(align) / 3) * 0.5f; }

}  // namespace brindle
