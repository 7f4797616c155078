/*
 * Writes small SVG drawings to a temporary asset folder and loads them through the sprite library.
 * The tests check what is read from a drawing's attributes, how a requested pixel size changes the
 * texture but not the size in units, and that the same request yields the same sprite. Missing,
 * broken and oversized drawings must come back as placeholders with a warning, never as null. The
 * last test loads the real demo sprites instead. The index has to be built after the files are
 * written.
 */
#include "engine/render/sprite_library.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/core/log.hpp"
#include "engine/render/image_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace brindle {
namespace {

namespace fs = std::filesystem;

class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("brindle_sprites_" + std::to_string(::getpid()));
        fs::create_directories(root / "Sprites");
        // The border is given as left, bottom, right, top. The stroke-width attribute must not be
        // taken for the drawing's width of 20.
        write("Sprites/Flag.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10' "
              "data-pivot='0.25 0' data-border='2 3 4 1' stroke-width='3'>"
              "<rect width='20' height='10' fill='#ff0000'/></svg>");
        // Two pixels per unit: 8 units wide becomes a texture of 16 pixels. The filter stands in
        // double quotes, so both kinds of quote are read.
        write("Sprites/Fine.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4' viewBox='0 0 8 4' data-ppu='2' "
              "data-filter=\"bilinear\"><rect width='8' height='4' fill='#00ff00'/></svg>");
        write("Sprites/Broken.svg", "this is not a drawing");
        index = AssetIndex(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    fs::path root;
    AssetIndex index;
};

TEST_F(SpriteLibraryTest, ReadsSizePivotBordersAndScaleFromTheDrawing) {
    SpriteLibrary library(index);
    auto flag = library.Get("Sprites/Flag");
    EXPECT_FALSE(flag->IsPlaceholder());
    EXPECT_EQ(flag->GetTexture().Width(), 20);
    EXPECT_EQ(flag->GetTexture().Height(), 10);
    EXPECT_FLOAT_EQ(flag->PivotX(), 0.25f);
    EXPECT_FLOAT_EQ(flag->PivotY(), 0.0f);
    EXPECT_FLOAT_EQ(flag->BorderBottom(), 3.0f);
    EXPECT_FLOAT_EQ(flag->BorderRight(), 4.0f);
    EXPECT_EQ(flag->GetTexture().Filter(), FilterMode::Point);
    // Case and the direction of slashes do not matter in a key.
    EXPECT_EQ(library.Get("sprites\\flag"), flag);  // same key, same sprite

    auto fine = library.Get("Sprites/Fine");
    EXPECT_EQ(fine->GetTexture().Width(), 16);
    EXPECT_FLOAT_EQ(fine->PixelsPerUnit(), 2.0f);
    EXPECT_FLOAT_EQ(fine->Width(), 8.0f);
    EXPECT_EQ(fine->GetTexture().Filter(), FilterMode::Bilinear);
}

TEST_F(SpriteLibraryTest, ASizedLoadKeepsTheSizeInUnits) {
    SpriteLibrary library(index);
    // A height of 0 follows from the width: 80 / 20 = 4 times the size, so 40 pixels high and 4
    // pixels per unit. Borders are in texture pixels and grow too, the left one from 2 to 8, while
    // the width stays 80 / 4 = 20 units.
    auto big = library.Get("Sprites/Flag", 80, 0);
    EXPECT_EQ(big->GetTexture().Width(), 80);
    EXPECT_EQ(big->GetTexture().Height(), 40);
    EXPECT_FLOAT_EQ(big->PixelsPerUnit(), 4.0f);
    EXPECT_FLOAT_EQ(big->Width(), 20.0f);
    EXPECT_FLOAT_EQ(big->BorderLeft(), 8.0f);
    // Each requested size is a sprite of its own.
    EXPECT_NE(big, library.Get("Sprites/Flag"));
}

TEST_F(SpriteLibraryTest, MissingAndBrokenSpritesArePlaceholdersNamedOnce) {
    LogCapture log;
    SpriteLibrary library(index);
    struct Case {
        const char* key;
        int width;
        float expectWidth;
    };
    // With no width asked for, a placeholder is 52 units wide; otherwise it takes the width asked
    // for. The last key points outside the asset folder and is treated like a missing sprite.
    const Case cases[] = {{"Sprites/Nowhere", 0, 52.0f}, {"Sprites/Broken", 30, 30.0f}, {"../etc/passwd", 0, 52.0f}};
    for (const Case& c : cases) {
        auto sprite = library.Get(c.key, c.width, 0);
        EXPECT_TRUE(sprite->IsPlaceholder()) << c.key;
        EXPECT_FLOAT_EQ(sprite->Width(), c.expectWidth) << c.key;
        // A key that cannot be normalised has no lower-case form, so the warning is then expected
        // to hold it as written.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, AssetIndex::NormaliseName(c.key).value_or(c.key))) << c.key;
    }
    log.Clear();
    library.Get("Sprites/Nowhere", 0, 0);
    // Asking again for the same missing sprite adds no second warning.
    EXPECT_EQ(log.Count("sprites/nowhere"), 0);
}

TEST_F(SpriteLibraryTest, OversizedSpritesArePlaceholdersAndNamedWithTheReason) {
    // A drawing of ten units with a comment that makes the file larger than any sprite should be.
    write("Sprites/Heavy.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><!--" +
                                   std::string(ImageFile::MAX_FILE_BYTES, 'x') + "--></svg>");
    write("Sprites/Dense.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' data-ppu='1e30'/>");
    write("Sprites/Tall.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1e7'/>");
    // SetUp built the index before these three files existed, so it is built again.
    index = AssetIndex(root);
    LogCapture log;
    SpriteLibrary library(index);
    struct Case {
        const char* key;
        int width;
        const char* why;
    };
    // Tall fails for two reasons: by its own height when no size is asked for, and at a width of
    // 300 because the height in proportion would be 300 * 1e7 = 3e9 pixels.
    const Case cases[] = {{"Sprites/Heavy", 0, "is larger than 8 MiB"},
                          {"Sprites/Dense", 0, "is too large to draw"},
                          {"Sprites/Tall", 0, "is too large to draw"},
                          {"Sprites/Tall", 300, "past the limit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto sprite = library.Get(c.key, c.width, 0);
        EXPECT_TRUE(sprite->IsPlaceholder());
        // The placeholder itself must stay small, whatever size the drawing claims.
        EXPECT_LE(sprite->GetTexture().Width(), ImageFile::MAX_PLACEHOLDER_SIDE);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.why));
    }
}

TEST_F(SpriteLibraryTest, EveryDemoSpriteLoads) {
    AssetIndex assets(fs::path(BRINDLEMARK_SOURCE_DIR) / "assets");
    SpriteLibrary library(assets);
    const auto keys = assets.KeysUnder("sprites/demo/");
    // Without this an empty folder would pass, as the loop would check nothing.
    ASSERT_FALSE(keys.empty());
    LogCapture log;
    for (const std::string& key : keys) {
        if (!library.Contains(key)) continue;  // README and other text
        auto sprite = library.Get(key);
        EXPECT_FALSE(sprite->IsPlaceholder()) << key;
        EXPECT_GT(sprite->GetTexture().Width(), 0) << key;
    }
    // Any logged line fails the test, even if every sprite loaded.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace brindle
