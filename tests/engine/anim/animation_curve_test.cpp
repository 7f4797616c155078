/*
 * Pins down how an animation curve is evaluated, built and read from JSON. A curve is a list of
 * keys sorted by time, each with a value, an incoming and an outgoing tangent; between keys it
 * follows a cubic, and outside them it holds the end value. The same JSON form is read in two
 * ways: FromJson throws a ResourceError naming file and place, while the template field returns
 * false with a message.
 */
#include "engine/anim/animation_curve.hpp"

#include "engine/anim/animation_curve_field.hpp"
#include "engine/assets/resource_error.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace brindle {
namespace {

TEST(AnimationCurveTest, EvaluatesSegmentsAndClampsOutsideTheKeys) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    // Key entries are time, value, incoming tangent, outgoing tangent. With both tangents 0 the
    // segment is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve flat({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    const AnimationCurve sloped({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}});
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite outgoing tangent makes a step: the value stays 2 right up to t = 1 and is 5 from
    // there.
    const AnimationCurve stepped({{0.0f, 2.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    const AnimationCurve threeKeys = AnimationCurve::FromJson(
        nlohmann::ordered_json::parse(R"({"keys": [[0, 0], [1, 8], [3, 0]], "interpolation": "linear"})"), "t", "");
    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float t, expected;
    };
    const Case cases[] = {
        {"line middle", line, 1.0f, 5.0f},
        {"line before", line, -3.0f, 0.0f},
        {"line after", line, 9.0f, 10.0f},
        {"flat tangents ease in and out", flat, 0.25f, 0.15625f},
        {"flat tangents meet half way", flat, 0.5f, 0.5f},
        {"slope tangents make a line", sloped, 0.25f, 0.25f},
        {"infinite tangent holds", stepped, 0.99f, 2.0f},
        {"held value changes at the key", stepped, 1.0f, 5.0f},
        {"second segment", threeKeys, 2.0f, 4.0f},
        {"at a key", threeKeys, 1.0f, 8.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    AnimationCurve one;
    // The tangents of 3 must not extend the curve: at t = 4 that slope would give 17.5 instead of
    // 7.
    one.AddKey({0.5f, 7.0f, 3.0f, 3.0f});
    EXPECT_EQ(one.Evaluate(-1.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(4.0f), 7.0f);
    EXPECT_EQ(one.AddKey({0.1f, 1.0f, 0.0f, 0.0f}), 0);  // keys stay sorted
    EXPECT_EQ(one.StartTime(), 0.1f);
    EXPECT_EQ(one.EndTime(), 0.5f);
}

TEST(AnimationCurveTest, FromJsonReadsBareArraysWithTangentsAndNamesFaults) {
    const AnimationCurve curve =
        AnimationCurve::FromJson(nlohmann::ordered_json::parse("[[0, 0, 0, 1], [1, 1, 1, 0]]"), "c", "");
    EXPECT_NEAR(curve.Evaluate(0.75f), 0.75f, 1e-5f);

    struct Case {
        const char* json;
        const char* fragment;
    };
    // A key out of order is reported at the later one, hence index 1. 1e39 is a valid double but
    // above the largest float, about 3.4e38. A key has two or four entries, so three are refused.
    const Case faults[] = {
        {R"([[1, 0], [0, 1]])", "/alpha/1: key times must not decrease"},
        {R"([[0, "a"]])", "/alpha/0: key entries must be numbers"},
        {R"([[0, 1], [1, 1e39]])", "/alpha/1: key entries must be numbers within the range of a float"},
        {R"([[0, 1, 2]])", "/alpha/0: a key is"},
        {R"([])", "non-empty array"},
        {R"({"keys": [[0, 1]], "mode": 1})", "/alpha/mode: unknown curve field"},
        {R"({"keys": [[0, 1]], "interpolation": "cubic"})", "/alpha/interpolation"},
    };
    for (const Case& f : faults) {
        try {
            AnimationCurve::FromJson(nlohmann::ordered_json::parse(f.json), "Animations/Fade.json", "/alpha");
            // Reached only when FromJson did not throw. An exception of another type is not caught
            // below and fails the test.
            ADD_FAILURE() << "accepted " << f.json;
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find("Animations/Fade.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(f.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(AnimationCurveTest, TemplateFieldReadsAndWritesTheSameCurve) {
    AnimationCurve curve;
    std::string error;
    // Short and full keys may be mixed in one array.
    ASSERT_TRUE(
        FieldTraits<AnimationCurve>::Read(TemplateJson::parse(R"([[0, 0], [0.5, 1, 2, -2], [1, 0]])"), curve, error));
    AnimationCurve again;
    ASSERT_TRUE(FieldTraits<AnimationCurve>::Read(FieldTraits<AnimationCurve>::Write(curve), again, error));
    // The samples lie on both sides of the middle key and on it, so tangents lost in writing would
    // show at 0.4 or 0.8.
    for (float t : {0.1f, 0.4f, 0.5f, 0.8f}) EXPECT_FLOAT_EQ(again.Evaluate(t), curve.Evaluate(t));
    EXPECT_FALSE(FieldTraits<AnimationCurve>::Read(TemplateJson::parse(R"([[1, 0], [0, 1]])"), curve, error));
    // The field does not know its file, so the message starts with the key's index alone.
    EXPECT_EQ(error, "1: key times must not decrease");
}

}  // namespace
}  // namespace brindle
