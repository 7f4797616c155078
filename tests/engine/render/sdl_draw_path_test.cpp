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

}  // namespace
}  // namespace brindle
