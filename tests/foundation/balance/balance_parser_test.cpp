/*
 * Checks how compact balance records, which keep the values of several upgrade levels in arrays,
 * become one model per level. CutCompactLevel picks one level's entries out of a record;
 * BalanceParser takes the records, an optional reference table of known kinds and the table's
 * name, then answers lookups by kind and level. Records are excluded while the parser is
 * constructed, so a test that checks those messages opens its LogCapture first. Failed model and
 * price lookups come back empty and log an error.
 */
#include "foundation/balance/balance_parser.hpp"

#include "engine/core/log.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/health_skill_model.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/models/weapon_model.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

using brindle::LogCapture;
using brindle::LogLevel;

Json parse(const char* text) { return Json::parse(text); }

// Keeps the order of the records, which decides between two of the same kind.
std::vector<Json> table(std::initializer_list<const char*> records) {
    std::vector<Json> list;
    for (const char* r : records) list.push_back(parse(r));
    return list;
}

// Arrays of three hold one entry per level, index 0 for level 1. Range has six entries and so is
// not per-level, and plain numbers such as ZoneType hold for the three levels alike.
const char* BOW = R"({"Kind":"bow-1","UpgradeLevel":[1,2,3],"PlayerLevel":[1,2,4],"Damage":[5,7,9],
    "Cooldown":[2.5,2,1.5],"Range":[0,0,1,2,3,3],"ZoneType":3,"Impact":{"Value":[1,2,3],"Duration":4},
    "UpgradeCost":{"AU":[0,100,250],"SC":[0,0,5]}})";

TEST(CutCompactLevelTest, PerLevelArraysWhereverTheyStand) {
    struct Case {
        const char* record;
        std::size_t levels;
        // Zero-based, unlike the levels from 1 that the parser takes.
        std::size_t level;
        // Keeps a Range of whole numbers uncut even when its length equals the number of levels.
        bool shield;
        const char* expected;
    };
    // An array is cut when its length equals levels and its entries are plain unsigned numbers.
    // The cut isn't applied to its own result: [[1,2],[3,4]] with two levels becomes [2,4], which
    // is again two numbers, and stays so. A _type member comes out as $type.
    const Case cases[] = {
        {R"({"a":[5,7,9]})", 3, 1, false, R"({"a":7})"},
        {R"({"a":{"b":[{"c":[1,2,3]}]}})", 3, 2, false, R"({"a":{"b":[{"c":3}]}})"},
        {R"({"a":[1.5,2.25,3]})", 3, 1, false, R"({"a":2.25})"},
        {R"({"a":[1,2]})", 3, 0, false, R"({"a":[1,2]})"},             // another length stays whole
        {R"({"a":[1,-2,3]})", 3, 0, false, R"({"a":[1,-2,3]})"},       // a sign: not per-level
        {R"({"a":[1e-7,2,3]})", 3, 0, false, R"({"a":[1e-07,2,3]})"},  // exponent form: not per-level
        {R"({"a":["x","y","z"]})", 3, 0, false, R"({"a":["x","y","z"]})"},
        {R"({"a":[[1,2,3],[4,5,6]]})", 3, 0, false, R"({"a":[1,4]})"},  // inner arrays cut, outer kept
        {R"({"a":[[1,2],[3,4]]})", 2, 1, false, R"({"a":[2,4]})"},
        {R"({"Range":[1,2,3]})", 3, 1, true, R"({"Range":[1,2,3]})"},
        {R"({"Range":[1,2,3]})", 3, 1, false, R"({"Range":2})"},
        {R"({"x":{"Range":[4,5,6]}})", 3, 1, true, R"({"x":{"Range":[4,5,6]}})"},
        {R"({"Range":[1.5,2,3]})", 3, 1, true, R"({"Range":2})"},  // only whole numbers are kept
        {R"({"Skills":[{"_type":"HealthSkillModel","MaxHealth":[1,2,3]}]})", 3, 2, false,
         R"({"Skills":[{"$type":"HealthSkillModel","MaxHealth":3}]})"},
        {R"({"a":[7]})", 1, 0, false, R"({"a":7})"},
    };
    for (const Case& c : cases) {
        // Compared as text, so the way a number is written counts too.
        EXPECT_EQ(CutCompactLevel(parse(c.record), c.levels, c.level, c.shield).dump(), parse(c.expected).dump())
            << c.record << " level " << c.level;
    }
}

TEST(BalanceParserTest, CutsEveryLevelAndKeepsTheRange) {
    const BalanceParser<WeaponModel> parser(table({BOW}), table({R"({"Kind":"bow-1"})"}), "WeaponsCompact");
    ASSERT_TRUE(parser.Has("bow-1"));
    EXPECT_EQ(parser.GetMaxUpgradeLevel("bow-1"), 3);
    const int damage[] = {5, 7, 9};
    const float cooldown[] = {2.5f, 2.0f, 1.5f};
    const int required[] = {1, 2, 4};
    for (int level = 1; level <= 3; ++level) {
        const auto model = parser.GetModel("bow-1", level);
        ASSERT_TRUE(model) << level;
        EXPECT_EQ(model->Damage, damage[level - 1]);
        EXPECT_EQ(model->Cooldown, cooldown[level - 1]);
        EXPECT_EQ(model->Range, (std::vector<int>{0, 0, 1, 2, 3, 3}));
        EXPECT_EQ(model->PlayerLevel, required[level - 1]);
        // The record has no PlayerLevelRequired; both members are filled from PlayerLevel.
        EXPECT_EQ(model->PlayerLevelRequired, required[level - 1]);
        EXPECT_EQ(model->Impact.Value, static_cast<float>(level));
        EXPECT_EQ(model->Impact.Duration, 4.0f);
        EXPECT_EQ(model->ZoneType, EZoneType::Bow);
        EXPECT_EQ(model->Amplitude, 200.0f);  // not in the record: the default
    }
}

TEST(BalanceParserTest, SkillsOfDefendersByTypeTag) {
    const BalanceParser<DefenderModel> parser(
        table({R"({"Kind":"archer","UpgradeLevel":[1,2],"PlayerLevel":[1,1],"UpgradeCost":{"FD":[0,10]},
            "Health":{"Value":[80,90],"MaxValue":[80,90]},
            "Skills":[{"_type":"HealthSkillModel","MaxHealth":[5,15]},{"_type":"StunSkillModel","AddChancePercent":3}]})"}),
        std::nullopt, "DefendersCompact");
    const auto level2 = parser.GetModel("archer", 2);
    ASSERT_TRUE(level2);
    EXPECT_EQ(level2->Health, InteractiveProperty<int>(90, 90));
    ASSERT_EQ(level2->Skills.size(), 2u);
    // Skills are held by a base pointer, and the _type of the record decides which class is made.
    // MaxHealth is [5,15], so level 2 takes 15.
    const auto* health = dynamic_cast<const HealthSkillModel*>(level2->Skills[0].get());
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->MaxHealth, 15);
    EXPECT_EQ(level2->Skills[1]->TypeTag(), "StunSkillModel");
}

TEST(BalanceParserTest, UpgradePrices) {
    const BalanceParser<WeaponModel> parser(table({BOW}), std::nullopt, "WeaponsCompact");
    const auto level2 = parser.GetUpgradePrice("bow-1", 2);
    ASSERT_TRUE(level2);
    // Level 2 reads index 1 of the cost arrays. A price of 0 stays in the result as an entry.
    EXPECT_EQ(*level2, (OrderedMap<std::string, int>{{"AU", 100}, {"SC", 0}}));
    EXPECT_EQ(*parser.GetUpgradePrice("bow-1", 3), (OrderedMap<std::string, int>{{"AU", 250}, {"SC", 5}}));
    // Level 1 has an entry in the arrays, yet no upgrade leads to it, so it is a miss just like 4,
    // 0 and -1.
    for (int toLevel : {1, 4, 0, -1}) {
        // Opened anew for each level, so that a message from an earlier pass can't satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(parser.GetUpgradePrice("bow-1", toLevel));
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Balance: missed entity upgrade cost for bow-1 to level " + std::to_string(toLevel)));
    }
    LogCapture log;
    EXPECT_FALSE(parser.GetUpgradePrice("axe-1", 2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Balance: missed entity upgrade cost for axe-1"));
}

TEST(BalanceParserTest, LevelLookups) {
    const BalanceParser<WeaponModel> parser(table({BOW}), std::nullopt, "WeaponsCompact");
    // Level 0 is read as level 1, but -1 is not: it is among the misses below.
    auto zero = parser.GetModel("bow-1", 0);
    auto one = parser.GetModel("bow-1", 1);
    ASSERT_TRUE(zero && one);
    EXPECT_EQ(*zero, *one);
    // Writes into the returned model and then asks again: a model that shared data with the parser
    // would show 999 and 9.
    zero->Damage = 999;
    zero->Range[0] = 9;                                 // the first entry is 0 in the table
    EXPECT_EQ(parser.GetModel("bow-1", 1)->Damage, 5);  // each call is a fresh copy
    EXPECT_EQ(parser.GetModel("bow-1", 1)->Range[0], 0);

    struct Case {
        const char* kind;
        int level;
        const char* line;
    };
    const Case misses[] = {
        {"bow-1", 4, "Balance: entity bow-1 does not have 4 upgrade level"},
        {"bow-1", -1, "Balance: entity bow-1 does not have -1 upgrade level"},
        {"axe-1", 1, "Balance: missed entity with kind = axe-1"},
    };
    for (const Case& c : misses) {
        LogCapture log;
        EXPECT_FALSE(parser.GetModel(c.kind, c.level));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << c.line;
    }
    LogCapture log;
    // The result is 0 for an unknown kind, which differs from a real top level, since levels start
    // at 1.
    EXPECT_EQ(parser.GetMaxUpgradeLevel("axe-1"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Balance: missed entity with kind = axe-1"));
}

TEST(BalanceParserTest, KindsUnknownToTheReferenceAndDuplicates) {
    LogCapture log;
    // A kind has to be in both tables to be held: axe-1 is missing from the reference and rifle-1
    // from the records. The second bow-1 would give Damage 77 and a top level of 1 if it replaced
    // the first.
    const BalanceParser<WeaponModel> parser(
        table({BOW, R"({"Kind":"axe-1","UpgradeLevel":[1],"PlayerLevel":[1],"UpgradeCost":{}})",
               R"({"Kind":"bow-1","UpgradeLevel":[1],"PlayerLevel":[1],"UpgradeCost":{},"Damage":[77]})"}),
        table({R"({"Kind":"bow-1"})", R"({"Kind":"rifle-1"})"}), "WeaponsCompact");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Balance: excluded axe-1 because client is not aware of it"));
    EXPECT_EQ(log.Count("rifle-1"), 0);  // known but not delivered: silent
    EXPECT_FALSE(parser.Has("axe-1"));
    EXPECT_FALSE(parser.Has("rifle-1"));
    EXPECT_EQ(parser.GetMaxUpgradeLevel("bow-1"), 3);  // the first record of a repeated kind holds
    EXPECT_EQ(parser.GetModel("bow-1", 1)->Damage, 5);
    EXPECT_EQ(parser.Kinds(), std::vector<std::string>{"bow-1"});
}

TEST(BalanceParserTest, ABadKindIsExcludedAndNamed) {
    struct Case {
        const char* record;
        const char* member;
    };
    // The strings in Damage keep its array from being cut, so a whole array reaches a member that
    // takes one number. AU lists two prices for three levels. The expected name is the path down
    // to the value, as in Impact.Type.
    const Case cases[] = {
        {R"({"Kind":"bad","UpgradeLevel":[1,2],"PlayerLevel":[1,1],"UpgradeCost":{},"Damage":["x","y"]})", "Damage: "},
        {R"({"Kind":"bad","UpgradeLevel":[1,2],"PlayerLevel":[1,1],"UpgradeCost":{},"Impact":{"Type":42}})",
         "Impact.Type: "},
        {R"({"Kind":"bad","UpgradeLevel":[1,2],"UpgradeCost":{}})", "PlayerLevel: "},
        {R"({"Kind":"bad","PlayerLevel":[1,1],"UpgradeCost":{}})", "UpgradeLevel: "},
        {R"({"Kind":"bad","UpgradeLevel":[1,2],"PlayerLevel":[1,1]})", "UpgradeCost: "},
        {R"({"Kind":"bad","UpgradeLevel":[1,2,3],"PlayerLevel":[1,1,1],"UpgradeCost":{"AU":[0,5]}})",
         "UpgradeCost.AU: "},
        // one reach per battle sector, six in all
        {R"({"Kind":"bad","UpgradeLevel":[1,2],"PlayerLevel":[1,1],"UpgradeCost":{},"Range":[1,1,1]})", "Range: "},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The bad record stands first, so finding bow-1 shows that parsing went on after it.
        const BalanceParser<WeaponModel> parser(table({c.record, BOW}), std::nullopt, "WeaponsCompact");
        EXPECT_FALSE(parser.Has("bad")) << c.record;
        EXPECT_TRUE(parser.Has("bow-1"));
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, std::string("Balance: excluded bad from WeaponsCompact: ") + c.member))
            << c.record << "\n"
            << (log.Lines().empty() ? "" : log.Lines().back().text);
    }
}

TEST(BalanceParserTest, NoReferenceTableTakesEveryKind) {
    LogCapture log;
    // Without a reference the kinds can't be checked, so the parser warns and keeps them.
    const BalanceParser<SpellModel> parser(
        table({R"({"Kind":"roots","UpgradeLevel":[1],"PlayerLevel":[1],"UpgradeCost":{"SC":[0]},"Damage":[4]})"}),
        std::nullopt, "SpellsCompact");
    EXPECT_TRUE(parser.Has("roots"));
    EXPECT_EQ(parser.GetModel("roots", 1)->Damage, 4.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no reference table for SpellsCompact"));
}

}  // namespace
}  // namespace brindlemark
