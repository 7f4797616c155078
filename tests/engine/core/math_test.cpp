/*
 * Checks colour parsing and formatting, vector arithmetic and rectangle edges, mostly at the
 * limits where results are clamped or input is refused.
 */
#include "engine/core/color.hpp"
#include "engine/core/rect.hpp"
#include "engine/core/vector2.hpp"
#include "engine/core/vector3.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace brindle {
namespace {

TEST(ColorTest, ParsesHexAndRejectsMalformedText) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // A colour needs the # and either six digits, which give alpha 1, or eight; hexadecimal 80 is
    // 128 of 255.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)}, {"#00ff0080", Color(0, 1, 0, 128.0f / 255.0f)},
        {"#000000", Color(0, 0, 0, 1)}, {"FF0000", std::nullopt},
        {"#FF00", std::nullopt},        {"#GG0000", std::nullopt},
        {"#FF0000F", std::nullopt},     {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.expected) << c.text;
    // Half of 255 is 127.5, which rounds up to 80 hexadecimal; the alpha of 2 is clamped to FF.
    EXPECT_EQ(Color(1, 0.5f, 0, 2).ToHex(), "#FF8000FF");
}

TEST(VectorTest, LengthsNormalisationAndInterpolation) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5.0f);
    // A zero vector has no direction, so it stays zero instead of being divided by its length.
    EXPECT_EQ(Vector2().Normalized(), Vector2::Zero());
    EXPECT_FLOAT_EQ(Vector3(0, 3, 4).Normalized().Magnitude(), 1.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 1, 3}), 2.0f);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 2.0f), Vector2(10, 20)) << "clamped";
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, 20}, -0.5f), Vector2(-5, -10));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 3), Vector2(3, 0));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {1, 0}, 3), Vector2(1, 0));
    // The corners are given in mixed order and sorted per axis: x runs from 0 to 4, y from 2 to 4.
    const Rect r = Rect::MinMax({4, 4}, {0, 2});
    EXPECT_EQ(r, Rect(0, 2, 4, 2));
    EXPECT_TRUE(r.Contains({4, 4}));
    EXPECT_FALSE(r.Contains({4.1f, 3}));
    // The two share only the corner (4, 4), and touching counts as overlapping.
    EXPECT_TRUE(r.Overlaps(Rect(4, 4, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 0, 1, 1)));
}

}  // namespace
}  // namespace brindle
