/*
 * Converts local-space meshes into four-vertex draw commands in output pixels. Each vertex passes
 * through the element's world matrix and then the screen mapping, while its uv is turned into
 * texel coordinates. Commands are appended to the shared list in mesh order, and clip rectangles
 * go to that same list, so the order of calls matters.
 */
#include "engine/ui/ui_draw_context.hpp"

#include "engine/render/texture.hpp"

#include <algorithm>
#include <cmath>

namespace brindle {
namespace {

// Tints multiplied together may leave the 0 to 1 range, so each channel is clamped on its own.
DrawColor drawColor(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

DrawVertex UiDrawContext::vertex(const UiVertex& v, PixelRect source, const UiMatrix& world) const {
    const Vector2 screen = mapping.ToScreen(world.Apply(v.Position));
    // uv counts from the sprite's lower-left corner; texels from the texture's top-left.
    return {screen.x, screen.y, source.X + v.Uv.x * source.Width, source.Y + (1 - v.Uv.y) * source.Height};
}

void UiDrawContext::AddMesh(const UiMesh& mesh, const Texture* texture, PixelRect source, const UiMatrix& world,
                            Color color) {
    if (color.a <= 0) return;
    // An empty source stands for the whole texture; AddRect relies on this.
    if (texture && source.Width <= 0 && source.Height <= 0)
        source = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    DrawCommand command;
    command.Image = texture;
    command.Color = drawColor(color);
    const auto& idx = mesh.Indices;
    for (size_t i = 0; i + 2 < idx.size();) {
        // Recognises two triangles sharing a diagonal over four consecutive vertices, such as 4 5
        // 6 4 6 7, which become one command with vertices 4 to 7. Other index orders still draw,
        // but take one command per triangle.
        const bool quad = i + 5 < idx.size() && idx[i + 1] == idx[i] + 1 && idx[i + 2] == idx[i] + 2 &&
                          idx[i + 3] == idx[i] && idx[i + 4] == idx[i] + 2 && idx[i + 5] == idx[i] + 3;
        if (quad) {
            for (int k = 0; k < 4; ++k) command.Vertices[k] = vertex(mesh.Vertices[idx[i] + k], source, world);
            i += 6;
        } else {
            command.Vertices[0] = vertex(mesh.Vertices[idx[i]], source, world);
            command.Vertices[1] = vertex(mesh.Vertices[idx[i + 1]], source, world);
            command.Vertices[2] = vertex(mesh.Vertices[idx[i + 2]], source, world);
            // Repeating the third corner collapses the second half of the quad to nothing.
            command.Vertices[3] = command.Vertices[2];
            i += 3;
        }
        list.Add(command);
    }
}

void UiDrawContext::AddRect(const Rect& local, const Texture* texture, const UiMatrix& world, Color color) {
    UiMesh mesh;
    ImageMesh::Simple(local, mesh);
    AddMesh(mesh, texture, {}, world, color);
}

PixelRect UiScreenMapping::ScreenBounds(const Rect& local, const UiMatrix& world) const {
    // All four corners are needed, since rotation or a flipped axis can make any of them the
    // extreme one. A rotated rectangle gives its enclosing upright box, so clipping to it is
    // looser than the shape itself.
    const Vector2 corners[4] = {{local.x, local.y},
                                {local.x + local.width, local.y},
                                {local.x, local.y + local.height},
                                {local.x + local.width, local.y + local.height}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector2& c : corners) {
        const Vector2 s = ToScreen(world.Apply(c));
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void UiDrawContext::PushClip(const Rect& local, const UiMatrix& world) {
    list.PushClip(mapping.ScreenBounds(local, world));
}

float UiDrawContext::PixelScale(const UiMatrix& world) const {
    // The length of the transformed x axis, so rotation does not alter it: a quarter turn has a 0
    // and b 1, still giving 1.
    return std::sqrt(world.a * world.a + world.b * world.b) * std::fabs(mapping.ScaleX);
}

}  // namespace brindle
