/*
 * Checks how laid-out text breaks into lines, what size it measures and where its runs stand. A
 * string goes through RichText::Parse, then TextLayout::Layout with a fixed-width font, and the
 * result is read back as runs that carry a line, a position and an optional tint. The fixed width
 * lets expected numbers be worked out by counting characters.
 */
#include "engine/ui/text_layout.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// Every code point is 10 units wide; lines are 20 high.
class FixedMetrics : public IFontMetrics {
public:
    float LineHeight() const override { return 20; }
    // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once: "абв" is six
    // bytes and measures 30.
    float Measure(std::string_view text) const override {
        float width = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) width += 10;
        return width;
    }
};

// Sized by LineCount rather than by the runs, so a line without text stays as an empty string, as
// the second line of "end\n" does.
std::vector<std::string> lineTexts(const TextLayoutResult& result) {
    std::vector<std::string> lines(static_cast<size_t>(result.LineCount));
    for (const TextRun& run : result.Runs) lines[static_cast<size_t>(run.Line)] += run.Text;
    return lines;
}

TEST(TextLayoutTest, BreaksLines) {
    struct Case {
        std::string text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: "aaa bbb" measures 70 and fits at 70 but not at 69.
    // Spaces at a wrap are dropped, leading ones are kept, and a word wider than the line is cut.
    const Case cases[] = {
        {"aaa bbb ccc", 75, true, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 70, true, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 69, true, {"aaa", "bbb", "ccc"}},
        {"aaa bbb ccc", 30, false, {"aaa bbb ccc"}},
        {"one\ntwo", 500, true, {"one", "two"}},
        {"end\n", 500, true, {"end", ""}},
        {"abcdefgh", 30, true, {"abc", "def", "gh"}},
        {"ab абвгд", 30, true, {"ab", "абв", "гд"}},
        {"  lead", 500, true, {"  lead"}},
        {"wide   gap", 40, true, {"wide", "gap"}},
    };
    const FixedMetrics font;
    for (const Case& c : cases) {
        TextLayoutSettings settings;
        settings.Width = c.width;
        settings.Wrap = c.wrap;
        const auto result = TextLayout::Layout(RichText::Parse(c.text), font, settings);
        EXPECT_EQ(lineTexts(result), c.lines) << c.text << " @" << c.width;
    }
}

TEST(TextLayoutTest, MeasuredHeightFollowsLinesAndSpacing) {
    const FixedMetrics font;
    TextLayoutSettings settings;
    settings.Width = 70;
    EXPECT_FLOAT_EQ(TextLayout::Layout(RichText::Parse("aaa"), font, settings).Height, 20);
    EXPECT_FLOAT_EQ(TextLayout::Layout(RichText::Parse("aaa bbb ccc ddd"), font, settings).Height, 40);
    settings.LineSpacing = 1.5f;
    const auto spaced = TextLayout::Layout(RichText::Parse("a\nb\nc"), font, settings);
    // Spacing stretches the step between lines, 20 x 1.5 = 30, and adds nothing below the last
    // one.
    EXPECT_FLOAT_EQ(spaced.Height, 20 + 2 * 30);
    EXPECT_FLOAT_EQ(spaced.Runs.back().Y, 60);
    EXPECT_FLOAT_EQ(TextLayout::Layout({}, font, settings).Height, 0);
}

TEST(TextLayoutTest, InvisibleTagReservesTheWholeText) {
    // A text typed behind a transparent tag has the same lines and height as the finished text.
    const FixedMetrics font;
    TextLayoutSettings settings;
    settings.Width = 70;
    const auto finished = TextLayout::Layout(RichText::Parse("hello brave new world"), font, settings);
    // The tag cuts "hello" into two runs, which must still wrap as one word.
    const auto typing =
        TextLayout::Layout(RichText::Parse("hel<color=#00000000>lo brave new world</color>"), font, settings);
    EXPECT_EQ(lineTexts(typing), lineTexts(finished));
    EXPECT_FLOAT_EQ(typing.Height, finished.Height);
    ASSERT_GE(typing.Runs.size(), 2u);
    EXPECT_FALSE(typing.Runs[0].Tint);
    EXPECT_EQ(typing.Runs[0].Text, "hel");
    EXPECT_FLOAT_EQ(typing.Runs[1].X, 30);
    EXPECT_FLOAT_EQ(typing.Runs[1].Tint->a, 0);
}

TEST(TextLayoutTest, AlignsLinesInTheRectangle) {
    struct Case {
        UiAlign align;
        float x0, y0;
    };
    // Two lines "aaa bbb" (70) and "c" (10) in an 80 x 100 box.
    const Case cases[] = {
        {UiAlign::UpperLeft, 0, 0},
        {UiAlign::MiddleCenter, 5, 30},
        {UiAlign::LowerRight, 10, 60},
    };
    const FixedMetrics font;
    for (const Case& c : cases) {
        // Spare room is 80 - 70 = 10 across and 100 - 2 x 20 = 60 down; the centre puts half of it
        // before the text, the lower right the whole.
        TextLayoutSettings settings{80, 100, true, 1, c.align};
        const auto result = TextLayout::Layout(RichText::Parse("aaa bbb c"), font, settings);
        ASSERT_EQ(result.LineCount, 2);
        EXPECT_FLOAT_EQ(result.Runs[0].X, c.x0);
        EXPECT_FLOAT_EQ(result.Runs[0].Y, c.y0);
        EXPECT_FLOAT_EQ(result.Width, 70);
    }
}

}  // namespace
}  // namespace brindle
