#include "foundation/util/avatar_maker.hpp"

#include "engine/render/sprite.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

using brindle::Texel;

// A 40 x 50 figure whose texel at (x, y from the top) encodes its own place, on a transparent edge row.
std::shared_ptr<brindle::Sprite> figure() {
    std::vector<Texel> texels(40 * 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 40; ++x) texels[y * 40 + x] = Texel{uint8_t(x), uint8_t(y), 7, 255};
    // On the row that becomes the portrait's bottom (8 above the bottom edge), the first two texels are clear.
    const int cutRow = 50 - 1 - 8;
    texels[cutRow * 40 + 10] = Texel{};
    texels[cutRow * 40 + 11] = Texel{};
    brindle::SpriteSettings settings;
    settings.Name = "Figure";
    return brindle::Sprite::Create(brindle::Texture::FromTexels("Figure", 40, 50, texels), settings);
}

TEST(AvatarMakerTest, CutsACentredBlockAboveTheBottomAndFlattensItsLowestRow) {
    const auto avatar = AvatarMaker::MakeAvatar(*figure());
    ASSERT_TRUE(avatar);
    const brindle::Texture& texture = avatar->GetTexture();
    ASSERT_EQ(texture.Width(), 20);
    ASSERT_EQ(texture.Height(), 30);
    EXPECT_EQ(texture.Filter(), brindle::FilterMode::Point);
    // Left edge (40 - 20) / 2 = 10; the bottom row is texture row 41, the top row 12.
    EXPECT_EQ(texture.At(0, 0), (Texel{10, 12, 7, 255}));
    EXPECT_EQ(texture.At(19, 28), (Texel{29, 40, 7, 255}));
    // Bottom row: clear texels stay clear, the others take the first visible texel's colour (x 12).
    EXPECT_EQ(texture.At(0, 29).A, 0);
    EXPECT_EQ(texture.At(1, 29).A, 0);
    for (int x = 2; x < 20; ++x) EXPECT_EQ(texture.At(x, 29), (Texel{12, 41, 7, 255})) << x;
}

TEST(AvatarMakerTest, ASpriteSmallerThanThePortraitReadsClearOutsideIt) {
    brindle::SpriteSettings settings;
    auto tiny = brindle::Sprite::Create(brindle::Texture::Filled("Tiny", 4, 4, Texel{255, 0, 0, 255}), settings);
    const auto avatar = AvatarMaker::MakeAvatar(*tiny);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->GetTexture().Width(), 20);
    EXPECT_EQ(avatar->GetTexture().At(10, 0).A, 0);
}

}  // namespace
}  // namespace brindlemark
