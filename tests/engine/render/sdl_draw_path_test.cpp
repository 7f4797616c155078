#include "engine/render/sdl_draw_path.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(SdlDrawPathTest, ReleasesCopiesOfGoneAndUnusedTextures) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        SdlDrawPath path(renderer);
        auto kept = Texture::Filled("kept", 2, 2, {255, 0, 0, 255});
        auto dropped = Texture::Filled("dropped", 2, 2, {0, 255, 0, 255});
        DrawList list;
        list.AddImage(kept.get(), {}, {0, 0, 4, 4});
        list.AddImage(dropped.get(), {}, {4, 0, 4, 4});
        path.Draw(list);
        EXPECT_EQ(path.CachedTextureCount(), 2u);
        dropped.reset();
        path.EndFrame();
        EXPECT_EQ(path.CachedTextureCount(), 1u);
        for (int frame = 0; frame < 400; ++frame) path.EndFrame();
        EXPECT_EQ(path.CachedTextureCount(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Quads that share an edge at a fractional pixel (the nine parts of a sliced image on a scaled canvas) leave no
// uncovered column or row between them, whatever the fraction.
TEST(SdlDrawPathTest, QuadsSharingAFractionalEdgeLeaveNoSeam) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    auto white = Texture::Filled("white", 2, 2, {255, 255, 255, 255});
    for (const float edge : {5.2f, 5.5f, 5.7f, 6.49f}) {
        SCOPED_TRACE(edge);
        SdlDrawPath path(renderer);
        path.Clear({0, 0, 0, 1});
        DrawList list;
        // Two columns side by side and two rows one above the other, meeting at the same fractional place.
        list.AddImage(white.get(), {0, 0, 2, 2}, {0.3f, 0.3f, edge - 0.3f, 4.0f});
        list.AddImage(white.get(), {0, 0, 2, 2}, {edge, 0.3f, 12.6f - edge, 4.0f});
        list.AddImage(white.get(), {0, 0, 2, 2}, {0.3f, 8.0f, 4.0f, edge + 4.0f});
        list.AddImage(white.get(), {0, 0, 2, 2}, {0.3f, 12.0f + edge, 4.0f, 7.0f});
        path.Draw(list);
        const std::vector<Texel> frame = path.ReadFrame(24, 24);
        ASSERT_EQ(frame.size(), 24u * 24u);
        auto lit = [&](int x, int y) { return frame[static_cast<size_t>(y * 24 + x)].R == 255; };
        for (int x = 1; x < 12; ++x) EXPECT_TRUE(lit(x, 2)) << "column " << x;
        for (int y = 9; y < 19; ++y) EXPECT_TRUE(lit(2, y)) << "row " << y;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace brindle
