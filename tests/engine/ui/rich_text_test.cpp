/*
 * Checks how text with colour tags is split into spans and how tags are stripped. A tag takes
 * effect only when it is well formed and paired; otherwise its characters stay in the text. Spans
 * without a tag carry no tint, which is different from a transparent one.
 */
#include "engine/ui/rich_text.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

struct ExpectedSpan {
    std::string text;
    const char* tint;  // "#RRGGBBAA" or nullptr for the widget's colour
};

TEST(RichTextTest, SplitsTextIntoColouredSpans) {
    struct Case {
        std::string input;
        std::vector<ExpectedSpan> spans;
    };
    // Six digits get full opacity, eight carry their own alpha. Closing an inner tag returns to
    // the outer colour, so "c" is red again. Neighbours of equal colour are joined into "xy", and
    // a pair around nothing gives no span.
    const Case cases[] = {
        {"plain", {{"plain", nullptr}}},
        {"a <color=#FF0000>red</color> b", {{"a ", nullptr}, {"red", "#ff0000ff"}, {" b", nullptr}}},
        {"<color=#00000000>hidden</color>", {{"hidden", "#00000000"}}},
        {"<color=#3e911b80>x</color>", {{"x", "#3e911b80"}}},
        {"<color=#ff0000>a<color=#00ff00>b</color>c</color>",
         {{"a", "#ff0000ff"}, {"b", "#00ff00ff"}, {"c", "#ff0000ff"}}},
        {"Урон <color=#a5381f>+12</color>", {{"Урон ", nullptr}, {"+12", "#a5381fff"}}},
        // Broken or unpaired tags are shown as written.
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", nullptr}}},
        {"<color=#ff0000>never closed", {{"<color=#ff0000>never closed", nullptr}}},
        {"stray</color> end", {{"stray</color> end", nullptr}}},
        {"<color=#gg0000>x</color>", {{"<color=#gg0000>x</color>", nullptr}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", nullptr}}},
        {"a < b <color=#ff0000", {{"a < b <color=#ff0000", nullptr}}},
        {"<color=#ff0000>x</color><color=#ff0000>y</color>", {{"xy", "#ff0000ff"}}},
        {"<color=#ff0000></color>", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto spans = RichText::Parse(c.input);
        // Stops the test on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(spans.size(), c.spans.size()) << c.input;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].Text, c.spans[i].text) << c.input;
            if (c.spans[i].tint == nullptr) {
                EXPECT_FALSE(spans[i].Tint.has_value()) << c.input;
            } else {
                ASSERT_TRUE(spans[i].Tint.has_value()) << c.input;
                // Colours are compared, not their spelling, so upper-case digits in the input
                // match lower-case ones here.
                EXPECT_EQ(*spans[i].Tint, *Color::FromHex(c.spans[i].tint)) << c.input;
            }
        }
    }
}

TEST(RichTextTest, StripsMarkupOrLeavesItOff) {
    // Stripping keeps the text inside a valid pair, even a fully transparent one, and leaves the
    // malformed tag as written.
    EXPECT_EQ(RichText::StripTags("Hi <color=#00000000>there</color> <color=#bad>x"), "Hi there <color=#bad>x");
    // With markup off, even a valid pair stays in the text, as one span.
    const auto off = RichText::Parse("<color=#ff0000>x</color>", false);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].Text, "<color=#ff0000>x</color>");
}

}  // namespace
}  // namespace brindle
