/*
 * Checks how recipe text becomes a list of timed voices plus recipe-wide settings, and how faulty
 * text is reported. The first two tests parse text that must succeed and look voices up by index,
 * so they rely on voices being stored in the order in which the text produces them. The error test
 * runs one body over a table of BadRecipe rows; a row passes when no recipe comes back and the
 * message starts with the expected place and contains the expected fragment.
 */
#include "engine/audio/synth/sfx_recipe_parser.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindle {
namespace {

TEST(SfxRecipeParserTest, ReadsSettingsTonesAndNotes) {
    const SfxParseResult result = SfxRecipeParser::Parse(
        "# a comment line\n"
        "length 2.5\n"
        "gain 0.5   # trailing comment\n"
        "loop\n"
        "seed 42\n"
        "echo delay=0.2 feedback=0.4 mix=0.1\n"
        "tone square freq=880 to=220 dur=0.3 vol=0.4 a=0.01 r=0.2 lp=3000 lpto=500 duty=0.25\n"
        "notes triangle at=1 step=0.5 gate=0.5 transpose=12 repeat=2 : A4 C#4+E4:2 - x\n",
        "t.sfx");
    // Ends the test on a failed parse, because the reference taken next would dereference an empty
    // optional.
    ASSERT_TRUE(result.Recipe) << result.Error;
    const SfxRecipe& r = *result.Recipe;
    EXPECT_DOUBLE_EQ(r.Length, 2.5);
    EXPECT_DOUBLE_EQ(r.Gain, 0.5);
    EXPECT_TRUE(r.Loop);
    EXPECT_EQ(r.Seed, 42u);
    EXPECT_DOUBLE_EQ(r.Echo.Delay, 0.2);
    EXPECT_DOUBLE_EQ(r.Echo.Feedback, 0.4);

    ASSERT_EQ(r.Voices.size(), 1u + 2 * 4);  // the tone, then per repeat: A4, the two-note chord, x
    const SfxVoice& tone = r.Voices[0];
    EXPECT_EQ(tone.Wave, SfxWave::Square);
    EXPECT_DOUBLE_EQ(tone.Frequency, 880.0);
    EXPECT_DOUBLE_EQ(tone.EndFrequency, 220.0);
    EXPECT_DOUBLE_EQ(tone.LowPassEnd, 500.0);
    EXPECT_DOUBLE_EQ(tone.Duty, 0.25);
    // The end is start, hold and release added up: 0 + 0.3 + 0.2. The attack of 0.01 does not
    // lengthen the voice.
    EXPECT_DOUBLE_EQ(tone.End(), 0.5);

    // Transposed an octave up; steps of 0.5 s held for half of each step.
    const SfxVoice& a = r.Voices[1];
    EXPECT_NEAR(a.Frequency, 880.0, 1e-9);
    EXPECT_DOUBLE_EQ(a.Start, 1.0);
    EXPECT_DOUBLE_EQ(a.Hold, 0.25);
    EXPECT_NEAR(r.Voices[2].Frequency, 2 * 277.1826, 1e-3);  // C#5
    EXPECT_NEAR(r.Voices[3].Frequency, 2 * 329.6276, 1e-3);  // E5
    // A4 takes one step of 0.5 s, so both chord voices start at 1.0 + 0.5.
    EXPECT_DOUBLE_EQ(r.Voices[2].Start, 1.5);
    // The suffix :2 makes the chord two steps long, so its hold is 2 * 0.5 s * gate 0.5.
    EXPECT_DOUBLE_EQ(r.Voices[3].Hold, 0.5);
    // The rest takes one step; x plays the line's own pitch.
    EXPECT_DOUBLE_EQ(r.Voices[4].Start, 3.0);
    // Transposing moves named notes only: x stays at 440 where A4 became 880.
    EXPECT_DOUBLE_EQ(r.Voices[4].Frequency, 440.0);
    // The second repeat follows the first (four tokens of 1 + 2 + 1 + 1 steps).
    EXPECT_DOUBLE_EQ(r.Voices[5].Start, 1.0 + 5 * 0.5);
}

TEST(SfxRecipeParserTest, SteadyToneAndUnfilteredVoiceKeepTheirDefaults) {
    const SfxParseResult result = SfxRecipeParser::Parse("tone sine freq=300\nnotes saw bend=-12 : Bb2", "t.sfx");
    ASSERT_TRUE(result.Recipe) << result.Error;
    // Without to= or bend= the end pitch equals the start pitch, so nothing sweeps.
    EXPECT_DOUBLE_EQ(result.Recipe->Voices[0].EndFrequency, 300.0);
    EXPECT_DOUBLE_EQ(result.Recipe->Voices[0].LowPass, 0.0);
    EXPECT_NEAR(result.Recipe->Voices[1].Frequency, 116.5409, 1e-3);
    // A bend counts semitones, so -12 ends the voice one octave down, at half its start frequency.
    EXPECT_NEAR(result.Recipe->Voices[1].EndFrequency, 116.5409 / 2, 1e-3);
    // Zero stands for "no length given"; the duration then has to come from the voices.
    EXPECT_DOUBLE_EQ(result.Recipe->Length, 0.0);
}

struct BadRecipe {
    const char* text;
    const char* where;  // file and line the error must name
    const char* fragment;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadRecipe. Without it a failing row would be shown as raw bytes.
void PrintTo(const BadRecipe& bad, std::ostream* os) { *os << bad.fragment; }

class SfxRecipeParserErrorsTest : public testing::TestWithParam<BadRecipe> {};

TEST_P(SfxRecipeParserErrorsTest, NameFileLineAndFault) {
    const BadRecipe& bad = GetParam();
    const SfxParseResult result = SfxRecipeParser::Parse(bad.text, "recipes/bad.sfx");
    EXPECT_FALSE(result.Recipe);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(result.Error.rfind(bad.where, 0), 0u) << result.Error;
    EXPECT_NE(result.Error.find(bad.fragment), std::string::npos) << result.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SfxRecipeParserErrorsTest,
    testing::Values(BadRecipe{"tone sine\nboom 3\n", "recipes/bad.sfx:2: ", "unknown keyword 'boom'"},
                    BadRecipe{"length abc\ntone sine\n", "recipes/bad.sfx:1: ", "'abc' is not a number"},
                    BadRecipe{"length 1.5s\ntone sine\n", "recipes/bad.sfx:1: ", "'1.5s' is not a number"},
                    BadRecipe{"length 600\ntone sine\n", "recipes/bad.sfx:1: ", "outside"},
                    BadRecipe{"length\ntone sine\n", "recipes/bad.sfx:1: ", "takes one value"},
                    BadRecipe{"\n\ntone sine freq=-5\n", "recipes/bad.sfx:3: ", "freq"},
                    BadRecipe{"tone sine freq=nan\n", "recipes/bad.sfx:1: ", "not a number"},
                    BadRecipe{"tone organ\n", "recipes/bad.sfx:1: ", "unknown wave 'organ'"},
                    BadRecipe{"tone\n", "recipes/bad.sfx:1: ", "needs a wave"},
                    BadRecipe{"tone sine pitch=3\n", "recipes/bad.sfx:1: ", "unknown key 'pitch'"},
                    BadRecipe{"tone sine freq\n", "recipes/bad.sfx:1: ", "expected key=value"},
                    BadRecipe{"tone sine lpto=300\n", "recipes/bad.sfx:1: ", "lpto needs lp"},
                    BadRecipe{"tone sine at=59 dur=5\n", "recipes/bad.sfx:1: ", "runs past"},
                    BadRecipe{"echo delay=0.1 feedback=1\ntone sine\n", "recipes/bad.sfx:1: ", "feedback"},
                    BadRecipe{"notes sine C4 E4\n", "recipes/bad.sfx:1: ", "expected key=value"},
                    BadRecipe{"notes sine step=0.1\n", "recipes/bad.sfx:1: ", "needs ':'"},
                    BadRecipe{"notes sine :\n", "recipes/bad.sfx:1: ", "no notes after"},
                    BadRecipe{"notes sine : C4 H4\n", "recipes/bad.sfx:1: ", "bad note 'H4'"},
                    BadRecipe{"notes sine : C9\n", "recipes/bad.sfx:1: ", "bad note 'C9'"},
                    BadRecipe{"notes sine : C4+\n", "recipes/bad.sfx:1: ", "bad note ''"},
                    BadRecipe{"notes sine : C4:0\n", "recipes/bad.sfx:1: ", "note length"},
                    BadRecipe{"notes sine step=10 repeat=256 : C4:64\n", "recipes/bad.sfx:1: ", "runs past"},
                    BadRecipe{"notes sine step=0.001 repeat=256 : C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 "
                              "C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 "
                              "C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 "
                              "C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4\n",
                              "recipes/bad.sfx:1: ", "voices"},
                    BadRecipe{"loop\ntone sine\n", "recipes/bad.sfx: ", "a loop needs a length"},
                    BadRecipe{"# only a comment\n", "recipes/bad.sfx: ", "no tone or notes"}));

}  // namespace
}  // namespace brindle
