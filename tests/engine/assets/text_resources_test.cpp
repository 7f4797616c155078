/*
 * Exercises the reading of text and JSON resources from the fixture assets, and the errors that
 * can come of it. Reads go by resource name through an index, while ParseJson and Fail are called
 * directly and need no file. Broken, absent or oversized JSON surfaces as a ResourceError, whereas
 * an absent plain text gives an empty result and a log entry.
 */
#include "engine/assets/text_resources.hpp"

#include "engine/core/log.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

using testing::FixturesDir;

class TextResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    AssetIndex index{FixturesDir() / "assets"};
    // Built from index, so it must stay declared after it: members are constructed in declaration
    // order.
    TextResources resources{index};
};

TEST_F(TextResourcesTest, ReadsJsonInFileOrderWithoutTheByteOrderMark) {
    const auto ordered = resources.ReadJson("data/ordered");
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered.begin().key(), "Zeta");
    EXPECT_EQ(resources.ReadJson("Data\\Good")["Items"].size(), 3u);
    // A byte order mark left in the text would be the front character here.
    EXPECT_EQ(resources.ReadText("Data/Ordered")->front(), '{');
}

TEST_F(TextResourcesTest, AFaultNamesTheResourceAndWhereItIs) {
    try {
        resources.ReadJson("Data/Broken");
        FAIL() << "no error";
    } catch (const ResourceError& error) {
        EXPECT_EQ(error.Resource(), "Data/Broken");
        EXPECT_EQ(error.Where(), "line 4, column 1");
        EXPECT_NE(std::string(error.what()).find("Data/Broken: line 4, column 1: "), std::string::npos);
    }

    try {
        resources.ReadJson("Data/Absent");
        FAIL() << "no error";
    } catch (const ResourceError& error) {
        EXPECT_EQ(std::string(error.what()), "Data/Absent: resource not found");
    }

    try {
        // Resource, place and detail are joined by colons. The absent resource above has no place,
        // so its message has just two parts.
        TextResources::Fail("Balance/Waves", "/Waves/2/Count", "expected a whole number");
    } catch (const ResourceError& error) {
        EXPECT_EQ(std::string(error.what()), "Balance/Waves: /Waves/2/Count: expected a whole number");
    }
}

// In the deeply nested case the arrays open at column 14, so column 269 is the 256th bracket, or
// level 257 with the outer object. Parsing ends there instead of following all 5000.
TEST_F(TextResourcesTest, SyntaxFaultPositions) {
    struct Case {
        std::string text;
        std::string where;
    };
    // Columns count from 1, and a fault at the end of the text lies one past its last character:
    // the unterminated string ends in column 19, so its fault is at 20.
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"{\"a\": 1,}", "line 1, column 9"},
        {"{\n\"a\": tru\n}", "line 2, column 9"},  // noticed at the end of the line
        {"[1, 2]\n  x", "line 2, column 3"},
        {"{\"a\": \"unterminated", "line 1, column 20"},
        // Faults that are no syntax error but must not escape as anything else.
        {"{\"Speed\": 1e999}", "line 1, column 11"},
        {"{\"Children\": " + std::string(5000, '[') + std::string(5000, ']') + "}", "line 1, column 269"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            TextResources::ParseJson(c.text, "Fixture");
            ADD_FAILURE() << "no error";
        } catch (const ResourceError& error) {
            EXPECT_EQ(error.Resource(), "Fixture");
            EXPECT_EQ(error.Where(), c.where);
            EXPECT_FALSE(error.Detail().empty());
        }
    }
}

TEST_F(TextResourcesTest, AResourcePastTheSizeLimitIsNotRead) {
    try {
        resources.ReadJson("Data/Good", {.MaxBytes = 8});
        FAIL() << "no error";
    } catch (const ResourceError& error) {
        EXPECT_EQ(std::string(error.what()), "Data/Good: larger than the limit of 8 bytes");
    }
    // The same file under a roomier limit, which shows that size alone caused the refusal.
    EXPECT_EQ(resources.ReadJson("Data/Good", {.MaxBytes = 4096})["Items"].size(), 3u);
}

TEST_F(TextResourcesTest, AMissingTextIsNoneAndLoggedOnce) {
    LogCapture log;
    EXPECT_FALSE(resources.ReadText("Localization/xx"));
    EXPECT_FALSE(resources.ReadText("Localization/xx"));
    EXPECT_EQ(log.Count("Localization/xx"), 1);
}

}  // namespace
}  // namespace brindle
