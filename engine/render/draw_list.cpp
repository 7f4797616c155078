/*
 * Builds an ordered list of quads, turning rectangles in pixels and texels into four vertices
 * each. The image and fill methods all end in Add, the one place where the current clip is
 * applied. The clip stack holds rectangles already intersected with those below them, so its top
 * alone is the current clip and popping restores the outer one. A command copies its clip when
 * added, so later pushes and pops leave it unchanged.
 */
#include "engine/render/draw_list.hpp"

#include "engine/render/texture.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindle {

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const float left = std::max(a.X, b.X);
    const float top = std::max(a.Y, b.Y);
    const float right = std::min(a.X + a.Width, b.X + b.Width);
    const float bottom = std::min(a.Y + a.Height, b.Y + b.Height);
    // Rectangles that do not meet give a negative extent, raised to 0 here: spans 0..10 and 20..30
    // have left 20, right 10 and width 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

namespace {

PixelRect wholeSourceIfEmpty(const Texture* image, PixelRect source) {
    if (image != nullptr && (source.Width == 0.0f || source.Height == 0.0f)) {
        return {0.0f, 0.0f, static_cast<float>(image->Width()), static_cast<float>(image->Height())};
    }
    return source;
}

}  // namespace

void DrawList::Clear() {
    commands.clear();
    // Dropping the clips too keeps a push without its pop from narrowing the next use of the list.
    clips.clear();
}

void DrawList::AddImage(const Texture* image, PixelRect source, PixelRect destination, DrawColor color) {
    source = wholeSourceIfEmpty(image, source);
    DrawCommand command;
    command.Image = image;
    command.Color = color;
    const float left = destination.X;
    const float top = destination.Y;
    const float right = destination.X + destination.Width;
    const float bottom = destination.Y + destination.Height;
    const float u0 = source.X;
    const float v0 = source.Y;
    const float u1 = source.X + source.Width;
    const float v1 = source.Y + source.Height;
    command.Vertices[0] = {left, top, u0, v0};
    command.Vertices[1] = {right, top, u1, v0};
    command.Vertices[2] = {right, bottom, u1, v1};
    command.Vertices[3] = {left, bottom, u0, v1};
    Add(command);
}

void DrawList::AddRotatedImage(const Texture* image, PixelRect source, PixelRect destination, float pivotX,
                               float pivotY, float degrees, bool flipX, bool flipY, DrawColor color) {
    source = wholeSourceIfEmpty(image, source);
    float u0 = source.X;
    float v0 = source.Y;
    float u1 = source.X + source.Width;
    float v1 = source.Y + source.Height;
    // Swapping texel edges mirrors the picture while the corners stay put, so a flip does not
    // depend on the pivot or the angle.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    auto place = [&](float x, float y, float u, float v) {
        const float dx = x - pivotX;
        const float dy = y - pivotY;
        // At 90 degrees c is 0 and s is 1, so a corner 10 pixels right of the pivot lands 10
        // pixels below it.
        return DrawVertex{pivotX + dx * c - dy * s, pivotY + dx * s + dy * c, u, v};
    };
    const float left = destination.X;
    const float top = destination.Y;
    const float right = destination.X + destination.Width;
    const float bottom = destination.Y + destination.Height;
    DrawCommand command;
    command.Image = image;
    command.Color = color;
    command.Vertices[0] = place(left, top, u0, v0);
    command.Vertices[1] = place(right, top, u1, v0);
    command.Vertices[2] = place(right, bottom, u1, v1);
    command.Vertices[3] = place(left, bottom, u0, v1);
    Add(command);
}

void DrawList::AddFill(PixelRect destination, DrawColor color) { AddImage(nullptr, {}, destination, color); }

void DrawList::Add(const DrawCommand& command) {
    commands.push_back(command);
    if (!clips.empty()) {
        DrawCommand& added = commands.back();
        // HasClip is read before it is set below, since it tells whether the command brought a
        // clip of its own to narrow.
        added.Clip = added.HasClip ? Intersect(added.Clip, clips.back()) : clips.back();
        added.HasClip = true;
    }
}

void DrawList::PushClip(PixelRect rect) { clips.push_back(clips.empty() ? rect : Intersect(clips.back(), rect)); }

void DrawList::PopClip() {
    if (!clips.empty()) clips.pop_back();
}

}  // namespace brindle
