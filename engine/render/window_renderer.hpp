#pragma once

#include "engine/render/i_renderer.hpp"

#include <memory>

struct SDL_Window;
struct SDL_Renderer;

namespace brindle {

class SdlDrawPath;

/// Draws into a window on the display: an accelerated SDL renderer where one is available (else SDL's software
/// one), synchronised with the display when asked. Opens the video subsystem for as long as it lives. The window
/// is resizable; the output size follows it. Closing the window is an event for the application's event poll.
class WindowRenderer final : public IRenderer {
public:
    /// Opens the window; `Valid` says whether that worked (an error line says why not).
    explicit WindowRenderer(const RendererSettings& settings);
    ~WindowRenderer() override;

    bool Valid() const { return path != nullptr; }

    RendererKind Kind() const override { return RendererKind::Window; }
    int Width() const override;
    int Height() const override;
    void Clear(DrawColor color) override;
    void Draw(const DrawList& list) override;
    void Present() override;
    std::vector<Texel> ReadFrame() override;
    void SetFullscreen(bool on) override;
    bool IsFullscreen() const override { return fullscreen; }

    /// SDL's id of the window, to match window events.
    unsigned WindowId() const;

private:
    bool videoOpened = false;
    bool fullscreen = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawPath> path;
};

}  // namespace brindle
