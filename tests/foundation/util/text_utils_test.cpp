/*
 * Checks helpers that turn values into text and back: event tags, short damage figures, cooldown
 * clocks, placeholder formatting and the log calls that take the same placeholders. Tables pair an
 * input with its exact result, which pins down rounding and malformed input to the character. The
 * log test captures the written lines to compare both level and text.
 */
#include "engine/core/log.hpp"
#include "foundation/util/composite_format.hpp"
#include "foundation/util/damage_util.hpp"
#include "foundation/util/event_id_helper.hpp"
#include "foundation/util/log_util.hpp"
#include "foundation/util/time_util.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brindlemark {
namespace {

TEST(EventIdHelperTest, WrapAndDewrap) {
    EXPECT_EQ(EventIdHelper::WrapId("card", "abc"), "card|abc");
    EXPECT_EQ(EventIdHelper::WrapId("card", -17), "card|-17");

    struct Case {
        const char* prefix;  // nullptr: the form without prefix
        const char* tag;
        std::optional<std::string> id;
    };
    // The prefix must match whole and in case. The id is the piece between the first and the
    // second bar, so a|b|c gives b; without a bar there is no id, while a bar with nothing after
    // it gives an empty one.
    const Case cases[] = {
        {"card", "card|17", "17"},
        {"cards", "card|17", std::nullopt},
        {"card", "card17", std::nullopt},
        {"a", "a|b|c", "b"},
        {"Card", "card|17", std::nullopt},
        {"card", "card|", ""},
        {"", "|x", "x"},
        {nullptr, "a|b|c", "b"},
        {nullptr, "nobar", std::nullopt},
        {nullptr, "|", ""},
    };
    for (const Case& c : cases) {
        // A null prefix only selects the overload and is not passed on.
        const auto got = c.prefix ? EventIdHelper::DewrapId(c.prefix, c.tag) : EventIdHelper::DewrapId(c.tag);
        EXPECT_EQ(got, c.id) << (c.prefix ? c.prefix : "(none)") << " " << c.tag;
    }
}

TEST(DamageUtilTest, DamageToString) {
    struct Case {
        int damage;
        const char* text;
    };
    // The unit follows from the value before rounding: 999999 is below a million, so it is shown
    // as 999.999 thousands, which rounds to 1,000.0k and not to 1.0M.
    const Case cases[] = {{0, "0"},          {999, "999"},
                          {1000, "1.0k"},    {1500, "1.5k"},
                          {12345, "12.3k"},  {999999, "1,000.0k"},
                          {1000000, "1.0M"}, {2340000, "2.3M"},
                          {-5, "-5"},        {2147483647, "2,147.5M"}};
    for (const Case& c : cases) EXPECT_EQ(DamageUtil::DamageToString(c.damage), c.text) << c.damage;
}

TEST(TimeUtilTest, CooldownToString) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Halves go to the even second: 59.5 and 60.5 both become 60, 61.5 becomes 62. Rounding comes
    // before the split into minutes, or 59.5 would show as 00:60. Hours appear from 3600 on, and a
    // negative time shows as zero.
    const Case cases[] = {{0.0f, "00:00"},        {59.5f, "01:00"},   {60.5f, "01:00"},     {61.5f, "01:02"},
                          {65.0f, "01:05"},       {3599.4f, "59:59"}, {3600.0f, "1:00:00"}, {3725.0f, "1:02:05"},
                          {36000.0f, "10:00:00"}, {-3.0f, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::CooldownToString(c.seconds), c.text) << c.seconds;
}

TEST(CompositeFormatTest, Placeholders) {
    using A = CompositeFormat::Arg;
    struct Case {
        const char* format;
        // The list does not own its values. They live as long as the table because it is
        // initialised in place; a list copied out of it would dangle.
        std::initializer_list<A> args;
        const char* text;
    };
    const Case cases[] = {
        {"Loading {0} localization", {A("ru")}, "Loading ru localization"},
        {"{1}-{0}-{1}", {A(1), A("x")}, "x-1-x"},
        {"{{0}} is {0}", {A(7)}, "{0} is 7"},
        {"[{0,4}|{0,-4}]", {A(7)}, "[   7|7   ]"},
        {"{0:N1}k {1:F2} {2:D3}", {A(1234.56), A(0.5f), A(7)}, "1,234.6k 0.50 007"},
        {"{0} {1} {2}", {A(true), A(1.25f), A(-3L)}, "True 1.25 -3"},
        {"no placeholders", {}, "no placeholders"},
        // Text that does not parse comes back as it is.
        {"broken {0", {A(1)}, "broken {0"},
        {"broken }", {A(1)}, "broken }"},
        {"missing {1}", {A(1)}, "missing {1}"},
        {"bad {x}", {A(1)}, "bad {x}"},
        {"bad {}", {A(1)}, "bad {}"},
        {"[{0}]", {}, "[{0}]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositeFormat::Format(c.format, std::span<const A>(c.args.begin(), c.args.size())), c.text)
            << c.format;
}

TEST(LogUtilTest, WritesFormattedLinesAtTheirLevels) {
    // Has to exist before the first log call, as the test expects all three lines in it.
    brindle::LogCapture log;
    LogUtil::Debug("a {0}", 1);
    LogUtil::Warning("b {0} {1}", "x", 2.5f);
    // A format that does not parse is still logged at its level, unchanged and without the
    // argument.
    LogUtil::Error("c {oops}", 3);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].level, brindle::LogLevel::Debug);
    EXPECT_EQ(log.Lines()[0].text, "a 1");
    EXPECT_EQ(log.Lines()[1].level, brindle::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[1].text, "b x 2.5");
    EXPECT_EQ(log.Lines()[2].level, brindle::LogLevel::Error);
    EXPECT_EQ(log.Lines()[2].text, "c {oops}");
}

}  // namespace
}  // namespace brindlemark
