/*
 * Checks how a Texture takes, refuses and replaces its texels, both when they are handed over at
 * creation and when a deferred source makes them on the first read. The deferred tests mostly use
 * CountedSource, whose run counter shows when the source was called and whose red values equal y *
 * 3 + x, so a wrong position shows as a wrong number. Warnings are checked through a LogCapture,
 * which has to exist before the call that is expected to warn.
 */
#include "engine/render/texture.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(TextureTest, ReadBlockReadsRowsFromTheTopAndPadsOutside) {
    std::vector<Texel> texels;
    for (uint8_t i = 0; i < 12; ++i) texels.push_back({i, 0, 0, 255});
    auto texture = Texture::FromTexels("grid", 4, 3, texels);  // rows: 0-3, 4-7, 8-11
    // The block covers x 2-4 of rows 1 and 2. Entry 0 is texel 1 * 4 + 2 = 6 and entry 3 opens the
    // second row at 2 * 4 + 2 = 10. Entry 2 falls on x 4, one past the last column, and keeps its
    // place as a default texel, so later rows do not shift.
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
    // A 3 x 3 texture needs nine texels and gets four. The result is still an object that can be
    // asked for its size, which is 0, and the warning carries the texture's name.
    auto texture = Texture::FromTexels("broken", 3, 3, std::vector<Texel>(4));
    EXPECT_EQ(texture->Width(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken"));

    auto good = Texture::Filled("good", 2, 2, {1, 2, 3, 4});
    const uint64_t version = good->Version();
    // Three texels do not fill 2 x 2. The refused call must leave the version alone as well as the
    // texels, because a new version would announce a change that did not happen.
    good->SetTexels(std::vector<Texel>(3));
    EXPECT_EQ(good->Version(), version);
    EXPECT_EQ(good->At(1, 1), (Texel{1, 2, 3, 4}));
}

TEST(TextureTest, PlaceholderIsMagentaAndMarked) {
    auto texture = Texture::Placeholder("missing", 32, 32);
    EXPECT_TRUE(texture->IsPlaceholder());
    // The two positions together show that the placeholder is a pattern, not one flat colour.
    EXPECT_EQ(texture->At(8, 3), (Texel{255, 0, 255, 255}));
    EXPECT_NE(texture->At(0, 0), (Texel{255, 0, 255, 255}));
    EXPECT_NE(Texture::Placeholder("a", 2, 2)->Id(), Texture::Placeholder("b", 2, 2)->Id());
}

// A deferred texture of 3 x 2 texels whose source counts its runs and gives texel i the red value i.
struct CountedSource {
    int runs = 0;
    Texture::TexelSource Source() {
        // The lambda holds a pointer to this struct, so the struct must stay in place for as long
        // as the texture may still run its source.
        return [this](std::string&) {
            ++runs;
            std::vector<Texel> texels;
            for (uint8_t i = 0; i < 6; ++i) texels.push_back({i, 0, 0, 255});
            return texels;
        };
    }
};

TEST(TextureTest, ADeferredTextureKnowsItsSizeAndMakesItsTexelsOnceOnFirstRead) {
    using Read = void (*)(const Texture&);
    struct Case {
        const char* what;
        Read read;
    };
    // Each entry is one way to cause the first read. The expected reds follow from the index:
    // At(2, 1) is 1 * 3 + 2 = 5, and the last entry of the 2 x 2 block at (1, 0) is that same
    // texel.
    const Case cases[] = {
        {"all texels", [](const Texture& t) { EXPECT_EQ(t.Texels().at(4).R, 4); }},
        {"one texel", [](const Texture& t) { EXPECT_EQ(t.At(2, 1).R, 5); }},
        {"a block", [](const Texture& t) { EXPECT_EQ(t.ReadBlock(1, 0, 2, 2).at(3).R, 5); }},
        {"the placeholder mark", [](const Texture& t) { EXPECT_FALSE(t.IsPlaceholder()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh source and texture for each case, otherwise only the first case would test a
        // first read.
        CountedSource counted;
        auto texture = Texture::Deferred("lazy", 3, 2, counted.Source(), FilterMode::Bilinear);
        EXPECT_EQ(texture->Width(), 3);
        EXPECT_EQ(texture->Height(), 2);
        EXPECT_EQ(texture->Filter(), FilterMode::Bilinear);
        EXPECT_FALSE(texture->TexelsReady());
        // Reads outside the texture need no texels.
        EXPECT_EQ(texture->At(3, 0), Texel{});
        EXPECT_EQ(texture->ReadBlock(5, 5, 2, 2), std::vector<Texel>(4));
        EXPECT_EQ(counted.runs, 0);
        const uint64_t version = texture->Version();

        c.read(*texture);
        EXPECT_TRUE(texture->TexelsReady());
        EXPECT_EQ(texture->Version(), version);  // the first texels are not a change
        // The second read has to be served from the texels already made; another run would bring
        // the count to 2.
        c.read(*texture);
        EXPECT_EQ(texture->At(0, 0).R, 0);
        EXPECT_EQ(counted.runs, 1);
    }
}

TEST(TextureTest, ADeferredTextureWrittenBeforeItIsReadKeepsWhatWasWritten) {
    CountedSource whole;
    auto replaced = Texture::Deferred("replaced", 3, 2, whole.Source());
    // All six texels are replaced, so nothing is left for the source to supply and the read below
    // must not run it.
    replaced->SetTexels(std::vector<Texel>(6, {9, 9, 9, 9}));
    EXPECT_EQ(replaced->At(1, 1), (Texel{9, 9, 9, 9}));
    EXPECT_EQ(whole.runs, 0);

    CountedSource one;
    auto touched = Texture::Deferred("touched", 3, 2, one.Source());
    // One written texel leaves five unknown. The source has to run for those, and its red 0 for
    // texel (0, 0) must not overwrite the 7.
    touched->SetTexel(0, 0, {7, 7, 7, 7});
    EXPECT_EQ(touched->At(0, 0), (Texel{7, 7, 7, 7}));
    EXPECT_EQ(touched->At(1, 0).R, 1);  // the others come from the source
    EXPECT_EQ(one.runs, 1);

    // A wrong count is refused without dropping the source.
    CountedSource kept;
    auto refused = Texture::Deferred("refused", 3, 2, kept.Source());
    LogCapture log;
    // Five texels are one short of 3 x 2. Had the refusal dropped the source, nothing could give
    // red 5 at (2, 1) afterwards.
    refused->SetTexels(std::vector<Texel>(5));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
    EXPECT_EQ(refused->At(2, 1).R, 5);
}

TEST(TextureTest, ADeferredTextureWhoseSourceFailsBecomesAPlaceholderOfItsSize) {
    struct Case {
        const char* what;
        Texture::TexelSource source;
        const char* warning;
    };
    const Case cases[] = {
        {"fails",
         [](std::string& error) {
             error = "the drawing is broken";
             return std::vector<Texel>{};
         },
         "Texture 'Sprites/Lazy': the drawing is broken; showing a placeholder"},
        {"gives too few texels", [](std::string&) { return std::vector<Texel>(7); },
         "Texture 'Sprites/Lazy': 7 texels were made for 40 x 20; showing a placeholder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto texture = Texture::Deferred("Sprites/Lazy", 40, 20, c.source);
        // Creating the texture logs nothing, as the source has not run yet. Asking for the
        // placeholder mark is what runs it and brings the warning.
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_TRUE(texture->IsPlaceholder());
        EXPECT_EQ(texture->Texels().size(), 800u);
        EXPECT_EQ(texture->At(10, 3), (Texel{255, 0, 255, 255}));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        // Reading again must not add a second warning: the failure is settled once and the 40 * 20
        // = 800 placeholder texels stay.
        texture->Texels();
        EXPECT_EQ(log.Lines().size(), 1u);
    }

    LogCapture log;
    bool ran = false;
    // With a width of 0 there are no texels to make, so reading them gives an empty list without
    // running the source, while a warning still names the texture.
    auto empty = Texture::Deferred("Sprites/Flat", 0, 20, [&ran](std::string&) {
        ran = true;
        return std::vector<Texel>{};
    });
    EXPECT_EQ(empty->Width(), 0);
    EXPECT_TRUE(empty->Texels().empty());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sprites/Flat"));
}

}  // namespace
}  // namespace brindle
