#include "engine/render/image_file.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace brindle {
namespace {

std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A 20 x 10 drawing: left half red, right half blue.
const std::string kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
    "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/><rect x='10' y='0' width='10' height='10' "
    "fill='#0000ff'/></svg>";

TEST(ImageFileTest, SvgIsRasterisedAtTheAskedSize) {
    struct Case {
        int width, height, expectWidth, expectHeight;
    };
    const Case cases[] = {{0, 0, 20, 10}, {80, 40, 80, 40}, {60, 0, 60, 30}, {0, 5, 10, 5}};
    for (const Case& c : cases) {
        auto texture = ImageFile::LoadFromMemory(bytesOf(kSvg), true, "halves", c.width, c.height);
        ASSERT_FALSE(texture->IsPlaceholder());
        EXPECT_EQ(texture->Width(), c.expectWidth) << c.width << "x" << c.height;
        EXPECT_EQ(texture->Height(), c.expectHeight) << c.width << "x" << c.height;
        const int w = texture->Width();
        const int h = texture->Height();
        EXPECT_EQ(texture->At(w / 4, h / 2), (Texel{255, 0, 0, 255}));
        EXPECT_EQ(texture->At(w * 3 / 4, h / 2), (Texel{0, 0, 255, 255}));
    }
}

TEST(ImageFileTest, UnreadableImagesGivePlaceholdersAndNameThemselves) {
    LogCapture log;
    auto missing = ImageFile::Load("/nonexistent/dir/knight.svg", "sprites/knight", 30, 0);
    EXPECT_TRUE(missing->IsPlaceholder());
    EXPECT_EQ(missing->Width(), 30);
    EXPECT_EQ(missing->Height(), 30);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sprites/knight"));

    auto garbage = ImageFile::LoadFromMemory(bytesOf("not an image"), false, "garbage");
    EXPECT_TRUE(garbage->IsPlaceholder());
    EXPECT_EQ(garbage->Width(), 64);
    auto empty = ImageFile::LoadFromMemory({}, true, "empty", 8, 4);
    EXPECT_TRUE(empty->IsPlaceholder());
    EXPECT_EQ(empty->Height(), 4);
}

TEST(ImageFileTest, PngRoundTrip) {
    const auto path = std::filesystem::temp_directory_path() / ("brindle_png_" + std::to_string(::getpid()) + ".png");
    const std::vector<Texel> texels{{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 255}};
    ASSERT_TRUE(ImageFile::SavePng(path.string(), 2, 2, texels));
    auto loaded = ImageFile::Load(path.string(), "roundtrip");
    std::filesystem::remove(path);
    ASSERT_EQ(loaded->Width(), 2);
    EXPECT_EQ(loaded->At(0, 0), texels[0]);
    EXPECT_EQ(loaded->At(1, 0), texels[1]);
    EXPECT_EQ(loaded->At(1, 1), texels[3]);

    LogCapture log;
    EXPECT_FALSE(ImageFile::SavePng("/nonexistent/dir/shot.png", 2, 2, texels));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/dir/shot.png"));
    EXPECT_FALSE(ImageFile::SavePng("x.png", 3, 3, texels));
}

}  // namespace
}  // namespace brindle
