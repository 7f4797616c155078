#pragma once

#include "engine/core/vector2.hpp"

#include <cmath>

namespace brindle {

/// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty): the placement of an interface element in canvas
/// world space, built once per element and pass instead of walking the transform chain per vertex.
struct UiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Translation, rotation (degrees, counter-clockwise) and scale, applied scale first.
    static UiMatrix Trs(Vector2 position, float degrees, Vector2 scale) {
        const float radians = degrees * 3.14159265358979f / 180.0f;
        const float cs = degrees == 0 ? 1.0f : std::cos(radians);
        const float sn = degrees == 0 ? 0.0f : std::sin(radians);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    /// This map after `local` (parent x child).
    UiMatrix operator*(const UiMatrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The point that maps to p; a degenerate map (zero scale) gives a point far away, so nothing hits it.
    Vector2 Inverse(Vector2 p) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {1e30f, 1e30f};
        const float x = p.x - tx;
        const float y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
};

}  // namespace brindle
