#pragma once

#include "engine/render/i_renderer.hpp"

#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace brindle {

class SdlDrawPath;

/// Draws into a surface in memory with SDL's software renderer: headless screenshots and tests. Needs no display
/// and no video subsystem. Its size is fixed at creation.
class OffscreenRenderer final : public IRenderer {
public:
    /// A renderer of width x height pixels (each at least 1).
    OffscreenRenderer(int width = 1920, int height = 1080);
    ~OffscreenRenderer() override;

    RendererKind Kind() const override { return RendererKind::Offscreen; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Clear(DrawColor color) override;
    void Draw(const DrawList& list) override;
    void Present() override;
    std::vector<Texel> ReadFrame() override;

    /// False when SDL could not make the surface or renderer (an error line said why); it then draws nothing.
    bool Valid() const { return path != nullptr; }

private:
    int width;
    int height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawPath> path;
};

}  // namespace brindle
