/*
 * Opens an SDL window, puts a renderer on it and passes the drawing calls to an SdlDrawPath.
 * Construction goes in stages and returns at the first failure, leaving the later pointers null.
 * The other methods test those pointers, so a half-built object ignores drawing and reads back an
 * empty frame.
 */
#include "engine/render/window_renderer.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sdl_draw_path.hpp"

#include <SDL.h>

#include <algorithm>

namespace brindle {

WindowRenderer::WindowRenderer(const RendererSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No display for a window: ") + SDL_GetError());
        return;
    }
    // Set only after the init succeeded, so the destructor gives back exactly the one reference
    // taken here.
    videoOpened = true;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Sizes below 1 are raised: 0 by -5 opens as 1 by 1.
    window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(settings.Width, 1), std::max(settings.Height, 1), flags);
    if (window == nullptr) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return;
    }
    fullscreen = settings.Fullscreen;
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (settings.Vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    // This second attempt does not ask for vsync, so presenting may not wait for the display.
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        Log::Error(std::string("The window has no renderer: ") + SDL_GetError());
        return;
    }
    path = std::make_unique<SdlDrawPath>(renderer);
}

WindowRenderer::~WindowRenderer() {
    // The path was built on the renderer, so it must go first. As a member it would otherwise
    // outlive this body and the renderer destroyed in it.
    path.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoOpened) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowRenderer::Width() const {
    int w = 1;
    int h = 1;
    if (renderer != nullptr) SDL_GetRendererOutputSize(renderer, &w, &h);
    // The size is queried on each call and so follows resizing. It is at least 1, also without a
    // renderer.
    return std::max(w, 1);
}

int WindowRenderer::Height() const {
    int w = 1;
    int h = 1;
    if (renderer != nullptr) SDL_GetRendererOutputSize(renderer, &w, &h);
    return std::max(h, 1);
}

void WindowRenderer::Clear(DrawColor color) {
    if (path) path->Clear(color);
}

void WindowRenderer::Draw(const DrawList& list) {
    if (path) path->Draw(list);
}

void WindowRenderer::Present() {
    if (!path) return;
    SDL_RenderPresent(renderer);
    path->EndFrame();
}

std::vector<Texel> WindowRenderer::ReadFrame() {
    if (!path) return {};
    return path->ReadFrame(Width(), Height());
}

void WindowRenderer::SetFullscreen(bool on) {
    if (window == nullptr || on == fullscreen) return;
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Fullscreen could not be switched: ") + SDL_GetError());
        return;
    }
    // Reached only after a successful switch; after a failure the old value stays and the same
    // request can be tried again.
    fullscreen = on;
}

// SDL gives no window the id 0, so it matches no window's events.
unsigned WindowRenderer::WindowId() const { return window != nullptr ? SDL_GetWindowID(window) : 0; }

}  // namespace brindle
