#include "engine/ui/font_library.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/text_layout.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace brindle {
namespace {

TEST(FontLibraryTest, MeasuresLatinAndCyrillicWithTheDefaultFace) {
    FontLibrary fonts;
    const Font* font = fonts.Find(FontStyle::Regular, 32);
    ASSERT_NE(font, nullptr);
    // The same style and size must give the same pointer, so a found font is kept between lookups.
    EXPECT_EQ(fonts.Find(FontStyle::Regular, 32), font);
    EXPECT_GT(font->LineHeight(), 32);
    EXPECT_LT(font->LineHeight(), 48);
    EXPECT_GT(font->Measure("Привет"), 60);
    EXPECT_GT(font->Measure("WWW"), font->Measure("iii"));
    EXPECT_GT(fonts.Find(FontStyle::Bold, 32)->Measure("Привет"), font->Measure("Привет"));

    const GlyphCoverage line = font->Render("Щит");
    EXPECT_GT(line.Width, 30);
    EXPECT_EQ(line.Alpha.size(), static_cast<size_t>(line.Width * line.Height));
    int covered = 0;
    for (uint8_t a : line.Alpha) covered += a > 128;
    EXPECT_GT(covered, 50);

    // A paragraph that wraps into two lines is two line heights high at spacing 1.
    TextLayoutSettings settings;
    // The first two words fit with one unit to spare, so the break has to fall before the coloured
    // word.
    settings.Width = font->Measure("Защитники башни") + 1;
    const auto result =
        TextLayout::Layout(RichText::Parse("Защитники башни <color=#ff0000>готовы</color> к бою"), *font, settings);
    EXPECT_EQ(result.LineCount, 2);
    EXPECT_FLOAT_EQ(result.Height, 2 * font->LineHeight());
}

TEST(FontLibraryTest, MissingFontWarnsOnceAndGivesStandInMetrics) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    FontLibrary fonts(FontSettings{"/nonexistent/Missing.ttf", "/nonexistent/MissingBold.ttf"});
    EXPECT_EQ(fonts.Find(FontStyle::Regular, 20), nullptr);
    EXPECT_EQ(fonts.Find(FontStyle::Regular, 24), nullptr);
    const IFontMetrics& standIn = fonts.Metrics(FontStyle::Regular, 20);
    // At size 20 the line is 1.2 x 20 = 24 and a letter 0.6 x 20 = 12. Three Cyrillic letters make
    // 36 although they take six bytes in UTF-8: characters are counted, not bytes.
    EXPECT_FLOAT_EQ(standIn.LineHeight(), 24);
    EXPECT_FLOAT_EQ(standIn.Measure("абв"), 36);
    // The lookup at size 24 must not report the same file again.
    EXPECT_EQ(log.Count("/nonexistent/Missing.ttf"), 2);  // the open failure and the library's own line
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "placeholder"));
    // The switch is static and outlives this test, so it is turned back on for the tests that
    // follow.
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace brindle

namespace brindle {
namespace {

TEST(FontLibraryTest, FontFilesCanBeChosenFromTheEnvironment) {
    ::setenv("BRINDLEMARK_FONT", "/opt/fonts/Regular.ttf", 1);
    ::setenv("BRINDLEMARK_FONT_BOLD", "", 1);
    const FontSettings chosen = FontSettings::FromEnvironment();
    EXPECT_EQ(chosen.RegularPath, "/opt/fonts/Regular.ttf");
    EXPECT_EQ(chosen.BoldPath, FontSettings{}.BoldPath);
    ::unsetenv("BRINDLEMARK_FONT");
    ::unsetenv("BRINDLEMARK_FONT_BOLD");
    // With the variables gone the default returns, so an earlier result is not remembered.
    EXPECT_EQ(FontSettings::FromEnvironment().RegularPath, FontSettings{}.RegularPath);
}

}  // namespace
}  // namespace brindle
