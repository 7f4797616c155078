/*
 * Checks what the JSON parser refuses, where it says the fault is, and what it preserves when it
 * accepts a text. ParseOrdered keeps object keys in text order while Parse gives the sorted form;
 * both fill a JsonFault on failure and must agree on the place. Texts too deep to write out are
 * built by the two nesting helpers.
 */
#include "engine/core/json_parser.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace brindle {
namespace {

std::string nested(int depth, char open, char close) {
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

// Objects nested `depth` deep: {"a":{"a":...{}}}.
std::string nestedObjects(int depth) {
    std::string text;
    // The innermost object is the {} added below, so only depth - 1 wrappers are needed.
    for (int i = 1; i < depth; ++i) text += "{\"a\":";
    text += "{}";
    text += std::string(static_cast<std::size_t>(depth - 1), '}');
    return text;
}

TEST(JsonParserTest, RefusesWhatCannotBeReadWithThePlace) {
    struct Case {
        std::string what;
        std::string text;
        std::string where;
        std::string detail;
        JsonLimits limits{};
    };
    // Columns count from 1 and point at the offending token, for a number at its first character.
    // Nesting faults point at the first bracket beyond the limit: each object level is the five
    // characters {"a":, so level 257 opens at 256 * 5 + 1 = 1281. In the string row nine
    // characters come first and one bracket is already open, so the 256th added bracket, at column
    // 265, is the one too deep; brackets and the escaped quote inside the string do not count.
    const Case cases[] = {
        {"syntax", "{\"a\": 1,}", "line 1, column 9", "syntax error"},
        {"end of text", "", "line 1, column 1", "unexpected end of input"},
        {"overflowing number", "{\"FirstLaunch\": 1e999}", "line 1, column 17", "number out of range: 1e999"},
        {"negative overflow", "[1,\n -1e400]", "line 2, column 2", "number out of range: -1e400"},
        {"overflowing whole number", "[" + std::string(400, '9') + "]", "line 1, column 2", "number out of range"},
        {"deep arrays", nested(5000, '[', ']'), "line 1, column 257", "nested deeper than 256 levels"},
        {"deep objects", nestedObjects(5000), "line 1, column 1281", "nested deeper than 256 levels"},
        {"deep past a string", "[\"[[\\\"[\"," + nested(300, '[', ']') + "]", "line 1, column 265", "nested deeper"},
        {"too large", "[1, 2, 3]", "line 1, column 1", "larger than the limit of 8 bytes", {.MaxBytes = 8}},
        {"lower depth", "[[[]]]", "line 1, column 3", "nested deeper than 2 levels", {.MaxDepth = 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JsonFault fault;
        EXPECT_FALSE(JsonParser::ParseOrdered(c.text, fault, c.limits));
        EXPECT_EQ(fault.Where(), c.where);
        EXPECT_NE(fault.Detail.find(c.detail), std::string::npos) << fault.Detail;
        JsonFault sorted;
        EXPECT_FALSE(JsonParser::Parse(c.text, sorted, c.limits));
        EXPECT_EQ(sorted.Where(), c.where);
    }
}

TEST(JsonParserTest, ReadsUpToTheLimitsAndKeepsValues) {
    JsonFault fault;
    // The depth limit is inclusive: exactly MAX_DEPTH levels are still read.
    const auto deepest = JsonParser::ParseOrdered(nested(JsonLimits::MAX_DEPTH, '[', ']'), fault);
    ASSERT_TRUE(deepest) << fault.Detail;
    EXPECT_TRUE(deepest->is_array());

    // The text is exactly 6 bytes long, so the size limit is inclusive too.
    ASSERT_TRUE(JsonParser::ParseOrdered("[1, 2]", fault, {.MaxBytes = 6}));
    const auto values = JsonParser::ParseOrdered(
        R"({"i": -3, "u": 18446744073709551615, "f": 1.5e300, "s": "\u00e9", "b": true, "n": null, "a": [[], {}]})",
        fault);
    ASSERT_TRUE(values) << fault.Detail;
    EXPECT_EQ(values->dump(),
              R"({"i":-3,"u":18446744073709551615,"f":1.5e+300,"s":"é","b":true,"n":null,"a":[[],{}]})");
    const auto scalar = JsonParser::Parse(" 7 ", fault);
    ASSERT_TRUE(scalar);
    EXPECT_EQ(*scalar, 7);
}

TEST(JsonParserTest, ObjectsKeepTheirKeyOrderAndARepeatedKeyKeepsItsFirstPlaceAndLastValue) {
    // Small objects and objects large enough to be indexed by a hash take different paths.
    for (int keys : {3, 20000}) {
        SCOPED_TRACE(keys);
        std::string text = "{";
        // Keys go in descending order so that text order differs from sorted order. With 3 keys
        // the text is k2, k1, k0, then k2 and k0 again with new values.
        for (int i = keys - 1; i >= 0; --i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        text += "\"k" + std::to_string(keys - 1) + "\": {\"again\": [1]}, \"k0\": -1}";
        JsonFault fault;
        const auto json = JsonParser::ParseOrdered(text, fault);
        ASSERT_TRUE(json) << fault.Detail;
        ASSERT_EQ(json->size(), static_cast<std::size_t>(keys));
        EXPECT_EQ(json->begin().key(), "k" + std::to_string(keys - 1));
        EXPECT_EQ(json->begin().value().dump(), R"({"again":[1]})");
        EXPECT_EQ(std::prev(json->end()).key(), "k0");
        EXPECT_EQ(json->at("k0"), -1);
        // There is no k50 in the small object, and at() would throw.
        if (keys > 3) {
            EXPECT_EQ(json->at("k50"), 50);
        }

        const auto sorted = JsonParser::Parse(text, fault);
        ASSERT_TRUE(sorted);
        EXPECT_EQ(sorted->size(), static_cast<std::size_t>(keys));
        EXPECT_EQ(sorted->at("k0"), -1);
    }
}

// The largest float is about 3.4028e38, so 3.4e38 fits and 3.5e38 does not. Sizes that are not
// whole multiples of 1024, such as 1000, are written in bytes.
TEST(JsonParserTest, FloatRangeAndSizeTexts) {
    EXPECT_TRUE(JsonParser::FitsFloat(3.4e38));
    EXPECT_TRUE(JsonParser::FitsFloat(-3.4e38));
    EXPECT_TRUE(JsonParser::FitsFloat(1e-50));  // becomes 0, which is not an overflow
    EXPECT_FALSE(JsonParser::FitsFloat(3.5e38));
    EXPECT_FALSE(JsonParser::FitsFloat(-1e39));
    EXPECT_EQ(JsonParser::SizeText(16 * 1024 * 1024), "16 MiB");
    EXPECT_EQ(JsonParser::SizeText(2048), "2 KiB");
    EXPECT_EQ(JsonParser::SizeText(1000), "1000 bytes");
}

}  // namespace
}  // namespace brindle
