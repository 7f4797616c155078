#pragma once

#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace brindle {

/// The drawing code that the window and offscreen renderers share: uploads textures on demand into one
/// SDL_Renderer and draws draw lists through SDL_RenderGeometry, batching runs of quads that share a texture and
/// a clip; axis-aligned quads (the common case) go through plain copies. Engine-internal (includes SDL); does not own
/// the SDL_Renderer.
class SdlDrawPath {
public:
    explicit SdlDrawPath(SDL_Renderer* renderer);
    ~SdlDrawPath();
    SdlDrawPath(const SdlDrawPath&) = delete;
    SdlDrawPath& operator=(const SdlDrawPath&) = delete;

    void Clear(DrawColor color);
    void Draw(const DrawList& list);
    /// Ends a frame: uploaded copies of textures that are gone, or not drawn for a while, are released.
    void EndFrame();
    /// Reads the current target's pixels, rows from the top.
    std::vector<Texel> ReadFrame(int width, int height);

    /// Number of uploaded textures held (for tests).
    size_t CachedTextureCount() const { return cache.size(); }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        // Tells when the texture is gone, so its copy is released at the end of that frame.
        std::weak_ptr<const Texture> source;
        uint64_t version = 0;
        FilterMode filter = FilterMode::Point;
        uint64_t lastUsedFrame = 0;
    };

    SDL_Texture* prepare(const Texture& image);
    void flush(const DrawCommand& first);
    // Draws an axis-aligned quad with a plain copy or fill; false when the quad is not one.
    bool drawAsRect(const DrawCommand& command);
    // Sets the command's clip; false when it leaves nothing to draw.
    bool applyClip(const DrawCommand& command);

    SDL_Renderer* renderer;
    std::unordered_map<uint64_t, Uploaded> cache;
    uint64_t frame = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace brindle
