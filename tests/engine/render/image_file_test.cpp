/*
 * Checks how images become textures: SVG drawings rasterised at a chosen size, PNG files saved and
 * read back, and unreadable input replaced by placeholders. A requested width or height of 0 means
 * it was not asked for, and the drawing's own size or proportions fill it in. SvgRasterSize is
 * tested by itself for sizes and refusals, then LoadFromMemory is shown to turn the same refusals
 * into a small placeholder and a warning.
 */
#include "engine/render/image_file.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace brindle {
namespace {

// Copies just the characters, without a terminating zero.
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
    // The drawing is 20 x 10. A missing side follows the proportions: width 60 gives height 60 x
    // 10 / 20 = 30, and height 5 gives width 5 x 20 / 10 = 10.
    const Case cases[] = {{0, 0, 20, 10}, {80, 40, 80, 40}, {60, 0, 60, 30}, {0, 5, 10, 5}};
    for (const Case& c : cases) {
        auto texture = ImageFile::LoadFromMemory(bytesOf(kSvg), true, "halves", c.width, c.height);
        // The size is known before the drawing is rasterised.
        EXPECT_FALSE(texture->TexelsReady());
        EXPECT_EQ(texture->Width(), c.expectWidth) << c.width << "x" << c.height;
        EXPECT_EQ(texture->Height(), c.expectHeight) << c.width << "x" << c.height;
        // No texel has been asked for yet, but after this question TexelsReady must be true:
        // whether the drawing can be used is settled by rasterising it.
        ASSERT_FALSE(texture->IsPlaceholder());
        EXPECT_TRUE(texture->TexelsReady());
        EXPECT_EQ(texture->Texels().size(), static_cast<size_t>(c.expectWidth * c.expectHeight));
        const int w = texture->Width();
        const int h = texture->Height();
        // Samples the middle of each half, well away from the border between the colours, where
        // smoothing could mix them.
        EXPECT_EQ(texture->At(w / 4, h / 2), (Texel{255, 0, 0, 255}));
        EXPECT_EQ(texture->At(w * 3 / 4, h / 2), (Texel{0, 0, 255, 255}));
    }
}

TEST(ImageFileTest, UnreadableImagesGivePlaceholdersAndNameThemselves) {
    LogCapture log;
    // With no image to take proportions from, the one side asked for serves for both: 30 x 0
    // becomes 30 x 30.
    auto missing = ImageFile::Load("/nonexistent/dir/knight.svg", "sprites/knight", 30, 0);
    EXPECT_TRUE(missing->IsPlaceholder());
    EXPECT_EQ(missing->Width(), 30);
    EXPECT_EQ(missing->Height(), 30);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sprites/knight"));

    // No size was asked for and none can be read, so the placeholder takes its default of 64.
    auto garbage = ImageFile::LoadFromMemory(bytesOf("not an image"), false, "garbage");
    EXPECT_TRUE(garbage->IsPlaceholder());
    EXPECT_EQ(garbage->Width(), 64);
    auto empty = ImageFile::LoadFromMemory({}, true, "empty", 8, 4);
    EXPECT_TRUE(empty->IsPlaceholder());
    EXPECT_EQ(empty->Height(), 4);
}

// Builds a drawing whose size can come only from the given attributes; the shape inside stays the
// same.
std::string drawing(const std::string& attributes) {
    return "<svg xmlns='http://www.w3.org/2000/svg' " + attributes + "><rect width='4' height='4'/></svg>";
}

TEST(ImageFileTest, SvgRasterSizeComesFromTheDrawingAndIsRefusedPastTheLimits) {
    struct Case {
        std::string text;
        int width, height;
        ImageFile::RasterSize expected;  // 0 x 0: refused
        std::string error;
    };
    // Where just the height is missing, it is taken from the viewBox unscaled: width 30 with a 40
    // x 20 viewBox gives 30 x 20. Fractions become whole texels and no side drops to zero, so 2.5
    // x 0.2 gives 3 x 1. The limits apply after scaling: a 1 x 1000000 drawing asked for at width
    // 100 would be 100 x 100000000. A width alone, with neither height nor viewBox, gives no size.
    const Case cases[] = {
        {kSvg, 0, 0, {20, 10}, ""},
        {kSvg, 60, 0, {60, 30}, ""},
        {kSvg, 0, 5, {10, 5}, ""},
        {drawing("viewBox='0,0,40,20'"), 0, 0, {40, 20}, ""},
        {drawing("width='30px' viewBox='0 0 40 20'"), 0, 0, {30, 20}, ""},
        {drawing("width='2.5' height='0.2'"), 0, 0, {3, 1}, ""},
        {drawing("width='-20' height='10'"), 0, 0, {}, "its width '-20' is not a positive size"},
        {drawing("width='20' height='0'"), 0, 0, {}, "its height '0' is not a positive size"},
        {drawing("width='abc' height='10'"), 0, 0, {}, "its width 'abc' is not a positive size"},
        {drawing("viewBox='0 0 -10 -10'"), 0, 0, {}, "its viewBox '0 0 -10 -10' has no positive size"},
        {drawing("viewBox='0 0 10'"), 0, 0, {}, "is not four numbers"},
        {drawing("width='1e9' height='1e9'"), 0, 0, {}, "a raster of 1000000000 x 1000000000 texels is past"},
        {drawing("width='8000' height='8000'"), 0, 0, {}, "past the limit"},  // each side fits, not the whole
        {drawing("width='1' height='1e6'"), 100, 0, {}, "a raster of 100 x 100000000 texels"},
        {kSvg, 100000, 0, {}, "past the limit"},
        {drawing("width='20'"), 0, 0, {}, "not a drawing with a size"},
        {"<html></html>", 0, 0, {}, "not an SVG drawing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
        std::string error;
        const auto size = ImageFile::SvgRasterSize(c.text, c.width, c.height, error);
        // An empty error text marks a case that must succeed. The others name just a part of the
        // message, so the wording around it is free to change.
        if (c.error.empty()) {
            ASSERT_TRUE(size) << error;
            EXPECT_EQ(size->Width, c.expected.Width);
            EXPECT_EQ(size->Height, c.expected.Height);
        } else {
            EXPECT_FALSE(size);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(ImageFileTest, ARefusedDrawingGivesASmallPlaceholderAndNeverReachesTheReader) {
    struct Case {
        std::string text;
        int width, height;
        int expectWidth, expectHeight;
        std::string why;
    };
    // A placeholder is not made at the refused size. 200000 x 100000 shrinks to 64 x 32, while a
    // drawing refused for its own size, with no side asked for, gets 64 x 64. A modest request is
    // kept, so width 30 gives 30 x 30.
    const Case cases[] = {
        {kSvg, 200000, 100000, 64, 32, "past the limit"},  // the placeholder keeps the proportions
        {drawing("width='1e9' height='1e9'"), 0, 0, 64, 64, "past the limit"},
        {drawing("width='-20' height='-10'"), 0, 0, 64, 64, "is not a positive size"},  // leaks inside the reader
        {drawing("viewBox='0 0 -4 -4'"), 30, 0, 30, 30, "has no positive size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        const auto texture = ImageFile::LoadFromMemory(bytesOf(c.text), true, "Sprites/Huge", c.width, c.height);
        EXPECT_TRUE(texture->IsPlaceholder());
        EXPECT_EQ(texture->Width(), c.expectWidth);
        EXPECT_EQ(texture->Height(), c.expectHeight);
        // The warning must give the name passed in and say that the image came from memory, as
        // there is no path to show.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Image 'Sprites/Huge' (in memory) could not be read: "));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.why));
    }
}

TEST(ImageFileTest, PngRoundTrip) {
    // The process id keeps test runs that share the temporary folder from overwriting each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("brindle_png_" + std::to_string(::getpid()) + ".png");
    // Texels are stored row by row, so (x, y) is at y * 2 + x: (1, 0) is index 1 and (1, 1) is
    // index 3. The alpha of 128 checks that partial transparency survives.
    const std::vector<Texel> texels{{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 255}};
    ASSERT_TRUE(ImageFile::SavePng(path.string(), 2, 2, texels));
    auto loaded = ImageFile::Load(path.string(), "roundtrip");
    // Removed before the texture is examined, so the texture must not need the path again once
    // Load has returned.
    std::filesystem::remove(path);
    ASSERT_EQ(loaded->Width(), 2);
    EXPECT_EQ(loaded->At(0, 0), texels[0]);
    EXPECT_EQ(loaded->At(1, 0), texels[1]);
    EXPECT_EQ(loaded->At(1, 1), texels[3]);

    LogCapture log;
    EXPECT_FALSE(ImageFile::SavePng("/nonexistent/dir/shot.png", 2, 2, texels));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/dir/shot.png"));
    // 3 x 3 needs 9 texels and only 4 are given, so the call must fail.
    EXPECT_FALSE(ImageFile::SavePng("x.png", 3, 3, texels));
}

}  // namespace
}  // namespace brindle
