/*
 * Minimal float types for points, rectangles and colours, with default values and just basic
 * vector arithmetic.
 */
#pragma once
// Temporary value types until the engine's core math lands.
namespace brindle {
struct Vector2 {
    float x = 0, y = 0;
    Vector2() = default;
    Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Compares the floats exactly, without tolerance.
    bool operator==(const Vector2&) const = default;
};
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};
// A default colour is opaque white, which leaves whatever it multiplies unchanged.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};
}  // namespace brindle
