/*
 * Checks which date texts parse and that the result prints as UTC in whole seconds.
 */
#include "foundation/util/date_time.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

TEST(DateTimeTest, ParsesIsoTextToTheSameMoment) {
    struct Case {
        const char* text;
        const char* utc;
    };
    // An offset is subtracted to reach UTC: 13:26:01+02:00 gives 11:26:01, and 23:30 at -01:00
    // rolls over into the next year. Text without a zone counts as UTC, and fractions are dropped.
    const Case cases[] = {
        {"2026-12-27T11:26:01Z", "2026-12-27T11:26:01Z"},      {"2026-12-27T11:26:01", "2026-12-27T11:26:01Z"},
        {"2026-12-27T11:26:01.750Z", "2026-12-27T11:26:01Z"},  {"2026-12-27T13:26:01+02:00", "2026-12-27T11:26:01Z"},
        {"2026-12-31T23:30:00-01:00", "2027-01-01T00:30:00Z"}, {"2024-02-29 00:00:00", "2024-02-29T00:00:00Z"},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ToString(), c.utc) << c.text;
    }
}

TEST(DateTimeTest, RejectsWhatIsNotADateTime) {
    // The day is checked against its year, so February 29 fails in 2025; an offset needs its
    // colon.
    for (const char* bad : {"", "2026-12-27", "2026-13-01T00:00:00Z", "2025-02-29T00:00:00Z", "2026-12-27T25:00:00Z",
                            "2026-12-27T11:26:01+0200", "2026-12-27T11:26:01Zjunk", "yesterday"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

}  // namespace
}  // namespace brindlemark
