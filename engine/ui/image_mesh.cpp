/*
 * Builds image meshes by appending quads, or a triangle fan for radial fills, and gives each
 * vertex a canvas position with its matching sprite fraction. Sliced lays out up to nine quads,
 * and FilledSliced shortens the rectangle and hands it to Sliced. The builders never clear the
 * mesh, so the caller must empty it before reuse.
 */
#include "engine/ui/image_mesh.hpp"

#include <algorithm>
#include <cmath>

namespace brindle {
namespace {

int addVertex(UiMesh& out, Vector2 position, Vector2 uv) {
    out.Vertices.push_back({position, uv});
    return static_cast<int>(out.Vertices.size()) - 1;
}

// Takes the lower-left and upper-right corners. Quads without area are dropped, which is how
// zero-width borders in Sliced disappear.
void addQuad(UiMesh& out, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1) {
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    const int a = addVertex(out, p0, uv0);
    const int b = addVertex(out, {p1.x, p0.y}, {uv1.x, uv0.y});
    const int c = addVertex(out, p1, uv1);
    const int d = addVertex(out, {p0.x, p1.y}, {uv0.x, uv1.y});
    out.Indices.insert(out.Indices.end(), {a, b, c, a, c, d});
}

// A point of the unit square's outline seen from its centre in the direction of the angle (radians from the
// top, clockwise), in square coordinates 0..1.
Vector2 outlinePoint(float angle) {
    const float dx = std::sin(angle);
    const float dy = std::cos(angle);
    // Dividing by the larger component pushes the direction out to the square's edge: 0 degrees
    // gives (0.5, 1) and 45 degrees gives (1, 1). Sine and cosine are never both zero, so the
    // divisor is not zero.
    const float scale = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * scale, 0.5f + dy * scale};
}

}  // namespace

void ImageMesh::Simple(const Rect& rect, UiMesh& out) {
    addQuad(out, {rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {0, 0}, {1, 1});
}

void ImageMesh::Sliced(const Rect& rect, Vector2 spritePixels, const SpriteBorder& border, float unitsPerPixel,
                       bool fillCenter, UiMesh& out) {
    // The sprite size divides the borders below, so an empty sprite must stop here.
    if (spritePixels.x <= 0 || spritePixels.y <= 0) return;
    float left = border.Left * unitsPerPixel;
    float right = border.Right * unitsPerPixel;
    float bottom = border.Bottom * unitsPerPixel;
    float top = border.Top * unitsPerPixel;
    // Borders that are wider than the element together shrink so that they just meet.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each. The middle column
        // then has no width left.
        const float f = rect.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float f = rect.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // The fractions come from the unshrunk borders, so a shrunken corner shows its whole artwork
    // squeezed and not cropped. Borders of 20 in a 100 pixel sprite give 0, 0.2, 0.8 and 1.
    const float us[4] = {0, border.Left / spritePixels.x, 1 - border.Right / spritePixels.x, 1};
    const float vs[4] = {0, border.Bottom / spritePixels.y, 1 - border.Top / spritePixels.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            addQuad(out, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                    {us[col + 1], vs[row + 1]});
        }
    }
}

void ImageMesh::Filled(const Rect& rect, FillMethod method, int origin, bool clockwise, float amount, UiMesh& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    auto at = [&](Vector2 unit) { return Vector2{rect.x + unit.x * rect.width, rect.y + unit.y * rect.height}; };
    switch (method) {
        case FillMethod::Horizontal: {
            // Position and sprite fraction use the same range, so the fill uncovers the sprite
            // without squeezing it: 0.25 from origin 1 shows 0.75 to 1. An origin other than 1
            // acts as 0.
            const float u0 = origin == 1 ? 1 - amount : 0;
            const float u1 = origin == 1 ? 1 : amount;
            addQuad(out, at({u0, 0}), at({u1, 1}), {u0, 0}, {u1, 1});
            return;
        }
        case FillMethod::Vertical: {
            const float v0 = origin == 1 ? 1 - amount : 0;
            const float v1 = origin == 1 ? 1 : amount;
            addQuad(out, at({0, v0}), at({1, v1}), {0, v0}, {1, v1});
            return;
        }
        case FillMethod::Radial360:
            break;
    }
    // A fan around the centre through every corner that the sweep passes.
    constexpr float PI = 3.14159265358979f;
    const float sweep = amount * 2 * PI;
    // A negated angle mirrors the fan for counter-clockwise fills, which also flips the winding of
    // its triangles.
    const float sign = clockwise ? 1.0f : -1.0f;
    const int centre = addVertex(out, at({0.5f, 0.5f}), {0.5f, 0.5f});
    auto outline = [&](float angle) {
        const Vector2 unit = outlinePoint(sign * angle);
        return addVertex(out, at(unit), unit);
    };
    int previous = outline(0);
    for (int corner = 0; corner < 4; ++corner) {
        // Corners lie at 45, 135, 225 and 315 degrees of the unit square, whatever the rectangle's
        // shape. Half a fill sweeps 180 degrees, passes two corners and makes three triangles; a
        // full one makes five.
        const float angle = PI / 4 + static_cast<float>(corner) * PI / 2;
        // With an equal angle the closing point below already lands on the corner, so it is not
        // added twice.
        if (angle >= sweep) break;
        const int next = outline(angle);
        out.Indices.insert(out.Indices.end(), {centre, previous, next});
        previous = next;
    }
    const int last = outline(sweep);
    out.Indices.insert(out.Indices.end(), {centre, previous, last});
}

// A 200 wide bar at 0.25 from origin 1 becomes 50 wide and starts 150 in. Once the part is
// narrower than both caps together, Sliced shrinks them. Any method but Vertical is cut across the
// width, so radial fills must go to Filled, as Image does.
void ImageMesh::FilledSliced(const Rect& rect, FillMethod method, int origin, float amount, Vector2 spritePixels,
                             const SpriteBorder& border, float unitsPerPixel, bool fillCenter, UiMesh& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    Rect part = rect;
    if (method == FillMethod::Vertical) {
        part.height = rect.height * amount;
        if (origin == 1) part.y = rect.y + rect.height - part.height;
    } else {
        part.width = rect.width * amount;
        if (origin == 1) part.x = rect.x + rect.width - part.width;
    }
    Sliced(part, spritePixels, border, unitsPerPixel, fillCenter, out);
}

Rect ImageMesh::PreserveAspect(const Rect& rect, Vector2 spriteSize, Vector2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    const float rectRatio = rect.width / rect.height;
    Rect fitted = rect;
    // A wider sprite is limited by the width: 200 x 100 in a 100 x 100 rectangle becomes 100 x 50,
    // and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        fitted.height = rect.width / spriteRatio;
        fitted.y = rect.y + (rect.height - fitted.height) * pivot.y;
    } else {
        fitted.width = rect.height * spriteRatio;
        fitted.x = rect.x + (rect.width - fitted.width) * pivot.x;
    }
    return fitted;
}

}  // namespace brindle
