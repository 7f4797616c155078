/*
 * Renders small recipes to float samples and checks their length, loudness, pitch and
 * repeatability, then the conversion to 16-bit values. Recipes go through the real parser by way
 * of parse(), so a parser fault also fails these tests. Sample positions in the checks are seconds
 * times the rate of 22050.
 */
#include "engine/audio/synth/sfx_renderer.hpp"

#include "engine/audio/synth/sfx_recipe_parser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace brindle {
namespace {

// A failed parse is recorded without stopping the test, since ASSERT macros cannot be used in a
// function that returns a value. The caller then goes on with an empty recipe.
SfxRecipe parse(const char* text) {
    SfxParseResult result = SfxRecipeParser::Parse(text, "test.sfx");
    EXPECT_TRUE(result.Recipe) << result.Error;
    return result.Recipe.value_or(SfxRecipe{});
}

// Looks at the half-open range from..to, cut to the sample count; an empty range gives 0.
float loudest(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(SfxRendererTest, LengthGivesExactSampleCountAndSound) {
    const SfxRecipe recipe = parse("length 0.5\ntone square freq=300 dur=0.2 r=0.1\n");
    const std::vector<float> samples = SfxRenderer::Render(recipe);
    EXPECT_EQ(samples.size(), static_cast<size_t>(SfxRenderer::SAMPLE_RATE / 2));
    EXPECT_GT(loudest(samples, 0, 4410), 0.3f);
    // After the release the rest of the length is silence.
    EXPECT_EQ(loudest(samples, 7000), 0.0f);
}

TEST(SfxRendererTest, WithoutLengthEndsWithTheLastVoiceAndItsEcho) {
    SfxRecipe recipe = parse("tone sine dur=0.2 r=0.1\ntone sine at=0.5 dur=0.1 r=0.3\n");
    // The second voice ends last: 0.5 + 0.1 + 0.3.
    EXPECT_DOUBLE_EQ(SfxRenderer::Duration(recipe), 0.9);
    EXPECT_EQ(SfxRenderer::Render(recipe).size(), static_cast<size_t>(std::llround(0.9 * 22050)));

    // Feedback 0.1: the second repeat is at 1 %, so the echo rings for two delays.
    recipe = parse("echo delay=0.25 feedback=0.1 mix=0.5\ntone sine dur=0.1 r=0.1\n");
    EXPECT_DOUBLE_EQ(SfxRenderer::Duration(recipe), 0.2 + 0.5);
    const std::vector<float> samples = SfxRenderer::Render(recipe);
    // The dry voice is over at sample 4410 and the second repeat starts at 11025, so only the
    // first repeat can sound in this window.
    EXPECT_GT(loudest(samples, 5600, 9900), 0.1f);  // the first repeat, from 0.25 s
}

TEST(SfxRendererTest, PitchFollowsTheFrequency) {
    const SfxRecipe recipe = parse("length 1\ntone sine freq=441 dur=1 a=0 r=0 vol=1\n");
    const std::vector<float> samples = SfxRenderer::Render(recipe);
    int crossings = 0;
    // A sine changes sign twice per cycle; the tolerance covers the two ends.
    for (size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    EXPECT_NEAR(crossings, 2 * 441, 3);
}

TEST(SfxRendererTest, LoopFoldsTheRingingTailOntoTheStart) {
    // The voice rings until 0.9 + 0.05 + 0.3 = 1.25 s, so 0.25 s lies beyond the length. A loop
    // adds that part to its beginning; otherwise it is dropped.
    const char* ringing = "length 1\ntone sine at=0.9 dur=0.05 r=0.3 vol=0.8\n";
    const std::vector<float> cut = SfxRenderer::Render(parse(ringing));
    const std::vector<float> looped = SfxRenderer::Render(parse((std::string("loop\n") + ringing).c_str()));
    ASSERT_EQ(cut.size(), looped.size());
    EXPECT_EQ(loudest(cut, 0, 2000), 0.0f);
    EXPECT_GT(loudest(looped, 0, 2000), 0.05f);
    // A sound that is not a loop fades to nothing at its very end instead of clicking.
    EXPECT_EQ(cut.back(), 0.0f);
}

TEST(SfxRendererTest, PeakScalesTheLoudestSampleAndClipsNothing) {
    const std::vector<float> quiet = SfxRenderer::Render(parse("peak 0.5\ntone saw vol=0.1 dur=0.2\n"));
    EXPECT_NEAR(loudest(quiet), 0.5f, 1e-6f);
    const std::vector<float> loud =
        SfxRenderer::Render(parse("gain 16\ntone square vol=1 dur=0.2\ntone square vol=1 dur=0.2\n"));
    EXPECT_FLOAT_EQ(loudest(loud), 1.0f);
}

TEST(SfxRendererTest, SameRecipeSameSamplesAndTheSeedChangesNoise) {
    const char* noise = "tone noise dur=0.1 lp=2000 hp=100\n";
    EXPECT_EQ(SfxRenderer::Render(parse(noise)), SfxRenderer::Render(parse(noise)));
    EXPECT_NE(SfxRenderer::Render(parse(noise)), SfxRenderer::Render(parse((std::string("seed 2\n") + noise).c_str())));
}

TEST(SfxRendererTest, Pcm16RoundsAndClips) {
    const std::vector<int16_t> pcm = SfxRenderer::ToPcm16({0.0f, 1.0f, -1.0f, 1.5f, -3.0f, 0.5f});
    // The scale is 32767 on both sides, so -1 gives -32767 and not -32768; 0.5 gives 16383.5,
    // rounded to 16384.
    EXPECT_EQ(pcm, (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

}  // namespace
}  // namespace brindle
