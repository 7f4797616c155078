#include "engine/render/texture.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(TextureTest, ReadBlockReadsRowsFromTheTopAndPadsOutside) {
    std::vector<Texel> texels;
    for (uint8_t i = 0; i < 12; ++i) texels.push_back({i, 0, 0, 255});
    auto texture = Texture::FromTexels("grid", 4, 3, texels);  // rows: 0-3, 4-7, 8-11
    const auto block = texture->ReadBlock(2, 1, 3, 2);
    ASSERT_EQ(block.size(), 6u);
    EXPECT_EQ(block[0].R, 6);
    EXPECT_EQ(block[1].R, 7);
    EXPECT_EQ(block[2], Texel{});  // x 4 is outside
    EXPECT_EQ(block[3].R, 10);
    EXPECT_TRUE(texture->ReadBlock(0, 0, 0, 5).empty());
}

TEST(TextureTest, MismatchedTexelsGiveAnEmptyTextureAndAWarning) {
    LogCapture log;
    auto texture = Texture::FromTexels("broken", 3, 3, std::vector<Texel>(4));
    EXPECT_EQ(texture->Width(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken"));

    auto good = Texture::Filled("good", 2, 2, {1, 2, 3, 4});
    const uint64_t version = good->Version();
    good->SetTexels(std::vector<Texel>(3));
    EXPECT_EQ(good->Version(), version);
    EXPECT_EQ(good->At(1, 1), (Texel{1, 2, 3, 4}));
}

TEST(TextureTest, PlaceholderIsMagentaAndMarked) {
    auto texture = Texture::Placeholder("missing", 32, 32);
    EXPECT_TRUE(texture->IsPlaceholder());
    EXPECT_EQ(texture->At(8, 3), (Texel{255, 0, 255, 255}));
    EXPECT_NE(texture->At(0, 0), (Texel{255, 0, 255, 255}));
    EXPECT_NE(Texture::Placeholder("a", 2, 2)->Id(), Texture::Placeholder("b", 2, 2)->Id());
}

}  // namespace
}  // namespace brindle
