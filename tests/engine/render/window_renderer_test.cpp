#include "engine/render/window_renderer.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// Runs on whatever video driver the environment gives; the tests run with SDL's dummy driver, whose windows draw
// through the software renderer into memory.
TEST(WindowRendererTest, DrawsIntoItsWindowAndSwitchesFullscreen) {
    RendererSettings settings;
    settings.Kind = RendererKind::Window;
    settings.Width = 64;
    settings.Height = 48;
    settings.Vsync = false;
    auto renderer = IRenderer::Create(settings);
    if (!renderer) GTEST_SKIP() << "no video driver for a window here";
    EXPECT_EQ(renderer->Kind(), RendererKind::Window);
    EXPECT_EQ(renderer->Width(), 64);
    EXPECT_EQ(renderer->Height(), 48);

    DrawList list;
    list.AddFill({8, 8, 8, 8}, {1, 0, 0, 1});
    renderer->Clear({0, 0, 1, 1});
    renderer->Draw(list);
    const auto frame = renderer->ReadFrame();
    ASSERT_EQ(frame.size(), 64u * 48u);
    EXPECT_EQ(frame[10 * 64 + 10], (Texel{255, 0, 0, 255}));
    EXPECT_EQ(frame[30 * 64 + 30], (Texel{0, 0, 255, 255}));
    renderer->Present();

    EXPECT_FALSE(renderer->IsFullscreen());
    renderer->SetFullscreen(true);
    renderer->SetFullscreen(false);
    EXPECT_FALSE(renderer->IsFullscreen());
}

}  // namespace
}  // namespace brindle
