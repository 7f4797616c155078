/*
 * Picks the concrete renderer for the requested kind and supplies the default screenshot, which
 * passes the read-back frame to the PNG writer.
 */
#include "engine/render/i_renderer.hpp"

#include "engine/render/image_file.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/offscreen_renderer.hpp"
#include "engine/render/window_renderer.hpp"

namespace brindle {

std::unique_ptr<IRenderer> IRenderer::Create(const RendererSettings& settings) {
    switch (settings.Kind) {
        case RendererKind::Window: {
            auto window = std::make_unique<WindowRenderer>(settings);
            // A constructor cannot return failure, so validity is asked here; on false the object
            // is destroyed and the caller gets null.
            if (!window->Valid()) return nullptr;
            return window;
        }
        case RendererKind::Offscreen: {
            auto offscreen = std::make_unique<OffscreenRenderer>(settings.Width, settings.Height);
            if (!offscreen->Valid()) return nullptr;
            return offscreen;
        }
        case RendererKind::None:
            break;
    }
    return std::make_unique<NullRenderer>(settings.Width, settings.Height);
}

// A renderer with an empty frame fails the writer's size check, giving false.
bool IRenderer::SaveScreenshot(const std::string& path) {
    return ImageFile::SavePng(path, Width(), Height(), ReadFrame());
}

}  // namespace brindle
