/*
 * Checks that new identifiers are well formed and distinct, and that parsing accepts only the
 * hyphenated 36-character form.
 */
#include "engine/core/guid.hpp"

#include <gtest/gtest.h>

#include <set>

namespace brindle {
namespace {

TEST(GuidTest, NewIdentifiersAreWellFormedAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        ASSERT_TRUE(Guid::Parse(text).has_value()) << text;
        // Index 14 is the first digit of the third group (8 + 1 + 4 + 1) and holds the version, 4
        // for random identifiers.
        EXPECT_EQ(text[14], '4');
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(GuidTest, ParseRoundTripsAndRejectsMalformedText) {
    const auto parsed = Guid::Parse("0A1B2C3D-4e5f-6789-abcd-ef0123456789");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToString(), "0a1b2c3d-4e5f-6789-abcd-ef0123456789");
    EXPECT_TRUE(Guid::Parse(Guid::NilText())->IsNil());
    // In turn: empty, no hyphens, a digit that is not hexadecimal, one digit too many, a wrong
    // separator.
    for (const char* bad : {"", "0a1b2c3d4e5f6789abcdef0123456789", "0a1b2c3d-4e5f-6789-abcd-ef012345678g",
                            "0a1b2c3d-4e5f-6789-abcd-ef01234567890", "0a1b2c3d_4e5f-6789-abcd-ef0123456789"})
        EXPECT_FALSE(Guid::Parse(bad)) << bad;
}

}  // namespace
}  // namespace brindle
