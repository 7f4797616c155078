/*
 * Parses small JSON literals into the backend's answer records and looks at which optional fields
 * come out filled. What is mostly being told apart is a key that is absent from one that carries a
 * value. The cases share no state, so they can run alone or in any order.
 */
#include "foundation/models/model_json.hpp"
#include "progression/backend/buy_defender_heal_result.hpp"
#include "progression/backend/buy_spell_charge_result.hpp"
#include "progression/backend/finish_battle_result.hpp"
#include "progression/backend/get_player_data_result.hpp"
#include "progression/backend/purchase_result.hpp"
#include "progression/backend/upgrade_result.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

TEST(BackendRecordsTest, NewScrollTotalIsOnlyTakenWhenTheAnswerGivesANumber) {
    struct Case {
        const char* json;
        std::optional<int> scrolls;
    };
    // Zero has to come out as a filled optional, because it is a real total; only a missing key
    // and an explicit null give nullopt. Both record types read the same key, so each text is
    // tried on both.
    const Case cases[] = {
        {R"({"SpellsPersistents": []})", std::nullopt},
        {R"({"NewPlayerScrolls": null})", std::nullopt},
        {R"({"NewPlayerScrolls": 0})", 0},
        {R"({"NewPlayerScrolls": 17})", 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromJsonText<BuySpellChargeResult>(c.json).NewPlayerScrolls, c.scrolls) << c.json;
        EXPECT_EQ(FromJsonText<BuyDefenderHealResult>(c.json).NewPlayerScrolls, c.scrolls) << c.json;
    }
}

TEST(BackendRecordsTest, AbsentListsMeanNothingToReplace) {
    const auto spells = FromJsonText<BuySpellChargeResult>("{}");
    EXPECT_FALSE(spells.SpellsPersistents.has_value());
    const auto heal = FromJsonText<BuyDefenderHealResult>(R"({"DefendersPersistents": [{"Kind": "archer"}]})");
    ASSERT_TRUE(heal.DefendersPersistents.has_value());
    EXPECT_EQ(heal.DefendersPersistents->at(0).Kind, "archer");
}

TEST(BackendRecordsTest, PlayerDataWithoutStampsTakesTheMomentOfReading) {
    // Taken before the parse, so a stamp filled in while reading cannot be earlier. The checks use
    // "not less" because both readings may fall on the same clock tick.
    const DateTime before = DateTime::Now();
    const auto data = FromJsonText<GetPlayerDataResult>(R"({"ReadonlyData": {"Gold": 5}})");
    EXPECT_GE(data.DefendersPersistentLastUpdated, before);
    EXPECT_GE(data.SpellsPersistentLastUpdated, before);
    EXPECT_FALSE(data.Assignments.has_value());
    EXPECT_FALSE(data.Tutorial.has_value());

    const auto stamped = FromJsonText<GetPlayerDataResult>(
        R"({"DefendersPersistentLastUpdated": "2026-03-01T10:00:00Z", "Tutorial": {"Finished": 1, "StageNum": 31}})");
    EXPECT_EQ(stamped.DefendersPersistentLastUpdated.ToString(), "2026-03-01T10:00:00Z");
    EXPECT_EQ(stamped.Tutorial, (TutorialData{1, 31}));
}

TEST(BackendRecordsTest, AssignmentsKeepTheirWrittenForm) {
    const char* text =
        R"({"Weapons":{"Bow":"longbow"},"Defenders":{"Bow":{"0":"a","2":"b"},"Rifle":{}},"Spells":{"0":"roots"}})";
    // The text is spliced in as the value of Assignments and has to come back character for
    // character, so the order of floors, cell keys such as "2" and the empty Rifle object all
    // survive.
    const auto data = FromJsonText<GetPlayerDataResult>(std::string(R"({"Assignments":)") + text + "}");
    ASSERT_TRUE(data.Assignments.has_value());
    EXPECT_EQ(ToJsonText(*data.Assignments), text);
}

TEST(BackendRecordsTest, RefusalsAndResultsReadUnderTheirKeys) {
    const auto refused = FromJsonText<PurchaseResult>(R"({"Error": "Not enough gold"})");
    EXPECT_EQ(refused.Error, "Not enough gold");
    EXPECT_FALSE(FromJsonText<PurchaseResult>(R"({"ItemId": "x"})").Error.has_value());
    const auto upgrade = FromJsonText<UpgradeResult>(R"({"AU": 10, "FD": 20, "SC": 3})");
    // The sum 10 + 20 + 3 = 33 comes out lower if one of the three keys is not read.
    EXPECT_EQ(upgrade.AU + upgrade.FD + upgrade.SC, 33);
    const auto finish = FromJsonText<FinishBattleResult>(R"({"Rewards": [{"Type": "Money", "Count": 20}]})");
    ASSERT_EQ(finish.Rewards.size(), 1u);
    EXPECT_FALSE(finish.MissionsData.has_value());
}

}  // namespace
}  // namespace brindlemark
