#include "engine/render/offscreen_renderer.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

constexpr Texel kRed{255, 0, 0, 255};
constexpr Texel kBlue{0, 0, 255, 255};
constexpr Texel kBlack{0, 0, 0, 255};

class OffscreenRendererTest : public ::testing::Test {
protected:
    Texel pixel(int x, int y) { return frame.at(static_cast<size_t>(y) * renderer.Width() + x); }
    void drawFrame() {
        renderer.Clear({0, 0, 0, 1});
        renderer.Draw(list);
        frame = renderer.ReadFrame();
        ASSERT_EQ(frame.size(), static_cast<size_t>(renderer.Width() * renderer.Height()));
    }

    OffscreenRenderer renderer{64, 32};
    DrawList list;
    std::vector<Texel> frame;
};

TEST_F(OffscreenRendererTest, FillsAndImagesLandWhereTheListPutsThem) {
    // A 2 x 1 texture: left texel red, right texel blue, stretched over a 16 x 8 box.
    auto texture = Texture::FromTexels("two", 2, 1, {kRed, kBlue});
    list.AddFill({40, 0, 8, 8}, {0, 1, 0, 1});
    list.AddImage(texture.get(), {}, {0, 0, 16, 8});
    drawFrame();
    EXPECT_EQ(pixel(2, 4), kRed);
    EXPECT_EQ(pixel(13, 4), kBlue);
    EXPECT_EQ(pixel(44, 4), (Texel{0, 255, 0, 255}));
    EXPECT_EQ(pixel(20, 4), kBlack);
    EXPECT_EQ(pixel(2, 12), kBlack);
}

TEST_F(OffscreenRendererTest, ADeferredTextureIsMadeOnItsFirstDrawAndDrawnWhole) {
    int runs = 0;
    auto texture = Texture::Deferred("lazy", 2, 1, [&runs](std::string&) {
        ++runs;
        return std::vector<Texel>{kRed, kBlue};
    });
    list.AddImage(texture.get(), {}, {0, 0, 16, 8});
    EXPECT_EQ(runs, 0);
    drawFrame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(pixel(2, 4), kRed);
    EXPECT_EQ(pixel(13, 4), kBlue);
    // Later frames draw the uploaded copy; a change is uploaded as for any texture.
    texture->SetTexel(1, 0, kRed);
    drawFrame();
    EXPECT_EQ(pixel(13, 4), kRed);
    EXPECT_EQ(runs, 1);
}

TEST_F(OffscreenRendererTest, FlipRotationColourAndAlpha) {
    auto texture = Texture::FromTexels("two", 2, 1, {kRed, kBlue});
    list.AddRotatedImage(texture.get(), {}, {0, 0, 16, 8}, 8, 4, 0, /*flipX*/ true, false);
    // Turned half a turn about its centre: the right half shows the left texel.
    list.AddRotatedImage(texture.get(), {}, {20, 0, 16, 8}, 28, 4, 180.0f);
    // White multiplied by half-transparent green over black.
    list.AddFill({40, 0, 8, 8}, {0, 1, 0, 0.5f});
    // Colour multiply: red times (1, 0.5, 0.5) stays red, blue times it halves.
    list.AddImage(texture.get(), {}, {48, 0, 16, 8}, {1, 0.5f, 0.5f, 1});
    // A quarter turn clockwise stands it upright, its left end at the top. (SDL's software triangles sample a
    // 2-texel texture poorly, so this one has halves of 4 texels.)
    std::vector<Texel> halves;
    for (int i = 0; i < 32; ++i) halves.push_back(i % 8 < 4 ? kRed : kBlue);
    auto wide = Texture::FromTexels("halves", 8, 4, halves);
    list.AddRotatedImage(wide.get(), {}, {0, 12, 16, 8}, 8, 16, 90.0f);
    drawFrame();
    EXPECT_EQ(pixel(8, 10), kRed);
    EXPECT_EQ(pixel(8, 22), kBlue);
    EXPECT_EQ(pixel(2, 16), kBlack);
    EXPECT_EQ(pixel(2, 4), kBlue);
    EXPECT_EQ(pixel(13, 4), kRed);
    EXPECT_EQ(pixel(22, 4), kBlue);
    EXPECT_EQ(pixel(33, 4), kRed);
    EXPECT_NEAR(pixel(44, 4).G, 128, 2);
    EXPECT_EQ(pixel(50, 4), kRed);
    EXPECT_NEAR(pixel(61, 4).B, 128, 2);
}

TEST_F(OffscreenRendererTest, ClipsNestAndCutDrawing) {
    list.PushClip({0, 0, 32, 32});
    list.PushClip({8, 0, 64, 16});  // intersected: x 8..32, y 0..16
    list.AddFill({0, 0, 64, 32}, {1, 1, 1, 1});
    list.PopClip();
    list.PopClip();
    list.PopClip();  // one too many: ignored
    list.AddFill({60, 28, 4, 4}, {1, 0, 0, 1});
    drawFrame();
    EXPECT_EQ(pixel(4, 4), kBlack);
    EXPECT_EQ(pixel(10, 4), (Texel{255, 255, 255, 255}));
    EXPECT_EQ(pixel(40, 4), kBlack);
    EXPECT_EQ(pixel(10, 20), kBlack);
    EXPECT_EQ(pixel(62, 30), kRed);
}

TEST_F(OffscreenRendererTest, ChangedTexelsAndFilterReachTheNextFrame) {
    auto texture = Texture::Filled("solid", 1, 1, kRed);
    list.AddImage(texture.get(), {}, {0, 0, 8, 8});
    drawFrame();
    EXPECT_EQ(pixel(4, 4), kRed);
    texture->SetTexel(0, 0, kBlue);
    drawFrame();
    EXPECT_EQ(pixel(4, 4), kBlue);

    // Two texels stretched over 32 pixels: point sampling keeps them pure, bilinear blends them in the middle.
    auto two = Texture::FromTexels("two", 2, 1, {kRed, kBlue});
    list.Clear();
    list.AddImage(two.get(), {}, {0, 0, 32, 8});
    drawFrame();
    EXPECT_EQ(pixel(14, 4), kRed);
    two->SetFilter(FilterMode::Bilinear);
    drawFrame();
    const Texel middle = pixel(16, 4);
    EXPECT_GT(middle.R, 40);
    EXPECT_GT(middle.B, 40);
}

TEST_F(OffscreenRendererTest, EmptyTextureIsSkipped) {
    auto empty = Texture::FromTexels("empty", 0, 0, {});
    list.AddImage(empty.get(), {}, {0, 0, 8, 8});
    drawFrame();
    EXPECT_EQ(pixel(4, 4), kBlack);
}

}  // namespace
}  // namespace brindle
