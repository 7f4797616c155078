#pragma once

#include "engine/app/engine_system.hpp"
#include "engine/render/i_renderer.hpp"

namespace brindle {

/// The frame drawing of a scene without a renderer system: fills the output with a dark colour and presents it.
/// Application::SetRenderSystem replaces it.
class ClearRenderSystem final : public EngineSystem {
public:
    /// The renderer must outlive the system.
    explicit ClearRenderSystem(IRenderer& renderer) : renderer(renderer) {}

    void Render(Scene&) override {
        renderer.Clear(DrawColor{0.08f, 0.09f, 0.11f, 1.0f});
        renderer.Present();
    }

private:
    IRenderer& renderer;
};

}  // namespace brindle
