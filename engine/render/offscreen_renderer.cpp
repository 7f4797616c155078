/*
 * Forwards frames to a draw path built on SDL's software renderer, which draws into a surface in
 * memory. The path exists only when both were created, so the frame methods test it and otherwise
 * do nothing.
 */
#include "engine/render/offscreen_renderer.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sdl_draw_path.hpp"

#include <SDL.h>

#include <algorithm>

namespace brindle {

OffscreenRenderer::OffscreenRenderer(int width, int height) : width(std::max(width, 1)), height(std::max(height, 1)) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, this->width, this->height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("The offscreen renderer could not be created: ") + SDL_GetError());
        return;
    }
    path = std::make_unique<SdlDrawPath>(renderer);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Torn down in reverse order of creation, because the path uses the renderer and the renderer
    // draws into the surface.
    path.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
}

void OffscreenRenderer::Clear(DrawColor color) {
    if (path) path->Clear(color);
}

void OffscreenRenderer::Draw(const DrawList& list) {
    if (path) path->Draw(list);
}

void OffscreenRenderer::Present() {
    if (!path) return;
    SDL_RenderFlush(renderer);
    path->EndFrame();
}

std::vector<Texel> OffscreenRenderer::ReadFrame() {
    if (!path) return {};
    // SDL may hold draw commands in a queue; flushing puts them into the surface before it is
    // read.
    SDL_RenderFlush(renderer);
    return path->ReadFrame(width, height);
}

}  // namespace brindle
