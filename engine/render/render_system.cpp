/*
 * Turns a scene into one presented frame. Render finds the camera and gives it the output size,
 * lets BuildWorldList fill a draw list through that camera, draws the list, and then fills and
 * draws the overlays one by one. BuildWorldList gathers the sprites of renderers and other sources
 * in one queue, sorts it, and turns each entry into a quad on the screen unless it lies outside.
 * The size has to be set first, because culling reads it back from the camera.
 */
#include "engine/render/render_system.hpp"

#include "engine/core/log.hpp"
#include "engine/core/rounding.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/i_draw_list_source.hpp"
#include "engine/render/i_renderer.hpp"
#include "engine/render/i_world_sprite_source.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindle {

namespace {

// A sprite flattened for sorting, so that sprite renderers and stamps can mix in one order. The
// raw pointer is borrowed: the sprite has to live until BuildWorldList returns.
struct Queued {
    const Sprite* sprite;
    Vector3 position;
    float scaleX;
    float scaleY;
    float rotation;
    Color color;
    bool flipX;
    bool flipY;
    int layer;
    int order;
};

DrawColor drawColor(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

RenderSystem::RenderSystem(IRenderer& renderer) : renderer(renderer) {}

void RenderSystem::AddOverlay(IDrawListSource& source) {
    if (std::find(overlays.begin(), overlays.end(), &source) == overlays.end()) overlays.push_back(&source);
}

void RenderSystem::RemoveOverlay(IDrawListSource& source) { std::erase(overlays, &source); }

// Render tests for an exact match, so a request for a frame that has already been counted just
// stays pending.
void RenderSystem::RequestScreenshot(std::string path, int frame) {
    screenshotPath = std::move(path);
    screenshotFrame = frame;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    const bool ok = renderer.SaveScreenshot(path);
    if (ok) Log::Debug("Screenshot written to " + path);
    return ok;
}

int RenderSystem::BuildWorldList(const Scene& scene, const Camera& camera, DrawList& out) const {
    std::vector<Queued> queue;
    for (SpriteRenderer* sprite : scene.FindComponents<SpriteRenderer>()) {
        if (!sprite->IsActiveAndEnabled()) continue;
        // Looked up at the first draw that needs it; a renderer that still has no sprite
        // afterwards is tried again on the next frame.
        if (library != nullptr && !sprite->GetSprite()) sprite->ResolveSprite(*library);
        if (!sprite->GetSprite()) continue;
        const Transform& transform = sprite->GetTransform();
        const Vector3 scale = transform.LossyScale();
        queue.push_back({sprite->GetSprite().get(), transform.Position(), scale.x, scale.y, transform.Rotation(),
                         sprite->GetColor(), sprite->FlipX(), sprite->FlipY(),
                         sortingLayers.IndexOf(sprite->SortingLayerName()), sprite->SortingOrder()});
    }
    std::vector<WorldSprite> stamps;
    for (IWorldSpriteSource* source : scene.FindComponents<IWorldSpriteSource>()) {
        const auto* component = dynamic_cast<const Component*>(source);
        if (component == nullptr || !component->IsActiveAndEnabled()) continue;
        if (library != nullptr) source->ResolveSprites(*library);
        stamps.clear();
        source->CollectSprites(stamps);
        const int layer = sortingLayers.IndexOf(source->SortingLayerName());
        for (const WorldSprite& stamp : stamps)
            if (stamp.Image != nullptr)
                queue.push_back({stamp.Image, stamp.Position, stamp.Scale, stamp.Scale, stamp.Rotation, stamp.Tint,
                                 false, false, layer, source->SortingOrder()});
    }
    // Within one layer and order, z 5 is drawn before z 2 and so ends up behind it. The sort is
    // stable because equal entries could otherwise swap between frames and flicker; they keep the
    // order in which they were queued, sprite renderers before stamps.
    std::stable_sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.position.z > b.position.z;
    });

    const float screenWidth = static_cast<float>(camera.PixelWidth());
    const float screenHeight = static_cast<float>(camera.PixelHeight());
    int drawn = 0;
    for (const Queued& entry : queue) {
        const Sprite& sprite = *entry.sprite;
        const PixelRect& texels = sprite.Rect();
        const float width = sprite.Width();
        const float height = sprite.Height();
        // Corners are relative to the pivot and not yet scaled: width 32 with pivot 0.5 gives left
        // -16 and right 16, while pivot 0 gives 0 and 32, which a horizontal flip turns into 0 and
        // -32.
        float left = -sprite.PivotX() * width;
        float right = left + width;
        float bottom = -sprite.PivotY() * height;
        float top = bottom + height;
        // Mirroring about the pivot: the texel corners stay, the positions swap sides.
        if (entry.flipX) {
            left = -left;
            right = -right;
        }
        if (entry.flipY) {
            bottom = -bottom;
            top = -top;
        }
        const Vector3 position = entry.position;
        const float radians = entry.rotation * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // Scales first, then turns counterclockwise, then moves, so an uneven scale follows the
        // sprite's own axes. With a turn of 90 degrees and scale 1, the corner (1, 0) lands at (0,
        // 1) from the position.
        auto toScreen = [&](float x, float y, float u, float v) {
            const float sx = x * entry.scaleX;
            const float sy = y * entry.scaleY;
            const Vector3 world{position.x + sx * c - sy * s, position.y + sx * s + sy * c, position.z};
            const Vector3 screen = camera.WorldToScreenPoint(world);
            return DrawVertex{screen.x, screen.y, u, v};
        };
        DrawCommand command;
        command.Image = &sprite.GetTexture();
        command.Color = drawColor(entry.color);
        // The corner order matters: the SDL draw path recognises upright quads by comparing
        // corners at fixed indexes.
        command.Vertices[0] = toScreen(left, top, texels.X, texels.Y);
        command.Vertices[1] = toScreen(right, top, texels.X + texels.Width, texels.Y);
        command.Vertices[2] = toScreen(right, bottom, texels.X + texels.Width, texels.Y + texels.Height);
        command.Vertices[3] = toScreen(left, bottom, texels.X, texels.Y + texels.Height);

        // Sprites turned by whole quarter turns start on a whole pixel, so that point-sampled texels keep one width
        // while things move.
        if (std::fmod(entry.rotation, 90.0f) == 0.0f) {
            // All four corners get the shift of the first one, which keeps the size: a first
            // corner at X 10.4 moves the whole quad by -0.4.
            const float dx = RoundHalfEven(command.Vertices[0].X) - command.Vertices[0].X;
            const float dy = RoundHalfEven(command.Vertices[0].Y) - command.Vertices[0].Y;
            for (DrawVertex& v : command.Vertices) {
                v.X += dx;
                v.Y += dy;
            }
        }

        float minX = command.Vertices[0].X;
        float maxX = minX;
        float minY = command.Vertices[0].Y;
        float maxY = minY;
        for (const DrawVertex& v : command.Vertices) {
            minX = std::min(minX, v.X);
            maxX = std::max(maxX, v.X);
            minY = std::min(minY, v.Y);
            maxY = std::max(maxY, v.Y);
        }
        // The test uses the box around the quad, so a turned sprite near a corner of the screen
        // may be kept though none of it shows. One that just touches an edge is kept too.
        if (maxX < 0.0f || maxY < 0.0f || minX > screenWidth || minY > screenHeight) continue;
        out.Add(command);
        ++drawn;
    }
    return drawn;
}

void RenderSystem::Render(Scene& scene) {
    ++frameCount;

    if (input != nullptr && input->GetKeyDown(Key::F11)) renderer.SetFullscreen(!renderer.IsFullscreen());

    const int width = renderer.Width();
    const int height = renderer.Height();
    Camera* camera = Camera::FindMain(scene);
    worldList.Clear();
    lastSpriteCount = 0;
    // Nobody sees the frames of a renderer that draws nothing: building them would be most of a headless run.
    const bool draws = renderer.Kind() != RendererKind::None;
    if (camera != nullptr) {
        camera->SetScreenSize(width, height);
        if (draws) {
            renderer.Clear(drawColor(camera->BackgroundColor()));
            lastSpriteCount = BuildWorldList(scene, *camera, worldList);
            renderer.Draw(worldList);
        }
    } else if (draws) {
        renderer.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    }

    // By index and up to the count at the start: a source added during FillDrawList is drawn from the next frame.
    const size_t count = overlays.size();
    // An index survives the reallocation that adding a source can cause, where an iterator would
    // not; the second bound ends the loop if the list gets shorter.
    for (size_t i = 0; i < count && i < overlays.size(); ++i) {
        if (!draws) {
            overlays[i]->SkipFrame(width, height);
            continue;
        }
        overlayList.Clear();
        overlays[i]->FillDrawList(overlayList, width, height);
        renderer.Draw(overlayList);
    }

    if (screenshotPath && frameCount == screenshotFrame) {
        SaveScreenshot(*screenshotPath);
        // Dropped whether or not the file was written, so a request gets one attempt.
        screenshotPath.reset();
    }
    renderer.Present();
}

}  // namespace brindle
