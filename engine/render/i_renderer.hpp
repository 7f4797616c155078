#pragma once

#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

/// Which renderer draws the frames.
enum class RendererKind {
    /// A window on the display, hardware-accelerated where available, synchronised with the display.
    Window = 0,
    /// A software renderer drawing into memory: headless screenshots and tests.
    Offscreen = 1,
    /// Draws nothing (headless runs without a screenshot).
    None = 2,
};

/// Creation parameters of a renderer.
struct RendererSettings {
    /// The kind of renderer to create.
    RendererKind Kind = RendererKind::Offscreen;
    /// Output size in pixels (the window's first size); at least 1.
    int Width = 1920;
    int Height = 1080;
    /// The window's title.
    std::string Title = "Brindlemark";
    /// Window: wait for the display's refresh when presenting.
    bool Vsync = true;
    /// Window: the player may resize it.
    bool Resizable = true;
    /// Window: start in fullscreen (desktop resolution).
    bool Fullscreen = false;
};

/// Draws frames of draw lists. A frame is Clear, any number of Draw calls, then Present. Between Draw and the
/// next Clear the frame can be read back (`ReadFrame`, `SaveScreenshot`). Main thread only.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    /// Creates a renderer; a window that cannot be opened gives none and an error line (the caller falls back to
    /// an offscreen or none renderer).
    static std::unique_ptr<IRenderer> Create(const RendererSettings& settings);

    virtual RendererKind Kind() const = 0;
    /// The output size in pixels (follows the window when it is resized).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    /// Starts a frame filled with `color`.
    virtual void Clear(DrawColor color) = 0;
    /// Draws the commands in order over what is already in the frame.
    virtual void Draw(const DrawList& list) = 0;
    /// Ends the frame (a window shows it).
    virtual void Present() = 0;

    /// The pixels of the frame drawn so far, Width() x Height(), rows from the top; empty for the none renderer.
    virtual std::vector<Texel> ReadFrame() = 0;
    /// Writes the frame drawn so far as a PNG file. On failure (none renderer, unwritable path) an error line
    /// naming the file, and false.
    virtual bool SaveScreenshot(const std::string& path);

    /// Window only: switches between a window and fullscreen at the desktop's resolution.
    virtual void SetFullscreen(bool /*on*/) {}
    virtual bool IsFullscreen() const { return false; }
};

}  // namespace brindle
