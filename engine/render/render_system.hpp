#pragma once

#include "engine/app/engine_system.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/sorting_layers.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brindle {

class Camera;
class IDrawListSource;
class IRenderer;
class Input;
class Scene;
class SpriteLibrary;

/// Draws each frame at the Render hook: clears to the main camera's background, draws the scene's sprite
/// renderers and the sprites of every IWorldSpriteSource (trails, particle bursts) through the main camera (back to
/// front: sorting layer, order, then z, farther first), then every
/// overlay (the UI canvas) in the order they were added, and presents the frame. Without a camera only the
/// overlays are drawn, over black. With a renderer that draws nothing (RendererKind::None) no frame is built:
/// the camera and the overlays still learn the output size (IDrawListSource::SkipFrame), nothing else is done.
///
/// It also writes a requested screenshot of one frame, and toggles fullscreen on F11 when it has the input.
class RenderSystem final : public EngineSystem {
public:
    /// The renderer must outlive the system.
    explicit RenderSystem(IRenderer& renderer);

    IRenderer& Renderer() const { return renderer; }

    void SetSortingLayers(SortingLayers layers) { sortingLayers = std::move(layers); }
    const SortingLayers& Layers() const { return sortingLayers; }

    /// Adds a source drawn over the world each frame (not owned; it must outlive its registration or be removed).
    /// Adding one twice has no effect.
    void AddOverlay(IDrawListSource& source);
    /// Removes a source; unknown ones are ignored. Not from inside FillDrawList.
    void RemoveOverlay(IDrawListSource& source);

    /// Sprite renderers that have a key but no sprite yet get theirs from this library before they are drawn.
    /// Not owned; none leaves them undrawn.
    void SetSpriteLibrary(SpriteLibrary* value) { library = value; }

    /// With input, F11 switches the window between windowed and fullscreen. Not owned; none switches it off.
    void SetInput(const Input* value) { input = value; }

    /// Writes frame number `frame` (counted from 1 by this system's Render calls) as a PNG at `path`, before it is
    /// presented. A later request replaces an earlier one.
    void RequestScreenshot(std::string path, int frame);
    /// Writes the frame now being drawn, or (outside Render) the last one drawn; false on failure (logged).
    bool SaveScreenshot(const std::string& path);

    /// Frames drawn so far.
    int FrameCount() const { return frameCount; }
    /// Sprites drawn in the last frame (after culling).
    int LastSpriteCount() const { return lastSpriteCount; }

    void Render(Scene& scene) override;

    /// Adds the scene's visible sprites, sorted, as seen by `camera` on a screen of the camera's size (loading
    /// sprites by key from the library first). Returns the number of sprites added. (Render uses it; also for
    /// tests and benchmarks.)
    int BuildWorldList(const Scene& scene, const Camera& camera, DrawList& out) const;

private:
    IRenderer& renderer;
    SortingLayers sortingLayers;
    std::vector<IDrawListSource*> overlays;
    const Input* input = nullptr;
    SpriteLibrary* library = nullptr;
    std::optional<std::string> screenshotPath;
    int screenshotFrame = 0;
    int frameCount = 0;
    int lastSpriteCount = 0;
    DrawList worldList;
    DrawList overlayList;
};

}  // namespace brindle
