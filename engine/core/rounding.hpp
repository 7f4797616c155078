#pragma once

#include <cmath>

namespace brindle {

/// Rounds to the nearest whole number with halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
/// Uses the default floating-point rounding mode; never std::round, which rounds halves away from zero.
inline float RoundHalfEven(float value) { return std::nearbyint(value); }

/// As RoundHalfEven, converted to int. Values outside int's range saturate.
inline int RoundToInt(float value) {
    const float r = std::nearbyint(value);
    if (!(r > -2147483648.0f)) return r != r ? 0 : -2147483647 - 1;
    if (r >= 2147483648.0f) return 2147483647;
    return static_cast<int>(r);
}

}  // namespace brindle
