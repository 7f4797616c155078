#pragma once

#include "engine/render/i_renderer.hpp"

namespace brindle {

/// The renderer of headless runs without a screenshot: remembers its size and draws nothing.
class NullRenderer final : public IRenderer {
public:
    NullRenderer(int width = 1920, int height = 1080);

    RendererKind Kind() const override { return RendererKind::None; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Clear(DrawColor) override {}
    void Draw(const DrawList&) override {}
    void Present() override {}
    std::vector<Texel> ReadFrame() override { return {}; }

private:
    int width;
    int height;
};

}  // namespace brindle
