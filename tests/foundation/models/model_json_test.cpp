/*
 * Checks the conversion of model records to JSON text and back. Reading starts from a record with
 * its default values, overwrites the members found in the text, and throws ModelJsonError with the
 * path of the member at fault. The tests compare whole records after a round trip, pieces of text
 * where the exact spelling matters, and the path or message of an error.
 */
#include "foundation/models/model_json.hpp"

#include "foundation/models/damage_skill_model.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/enemy_model.hpp"
#include "foundation/models/health_skill_model.hpp"
#include "foundation/models/missions_data.hpp"
#include "foundation/models/player_model.hpp"
#include "foundation/models/readonly_player_data.hpp"
#include "foundation/models/shop_content.hpp"
#include "foundation/models/tower_level_model.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brindlemark {
namespace {

// A record with an optional whole number preset to a value, as backend answers have.
struct OptionalHolder {
    // Preset to 0 and not left empty, so that a missing member (stays 0) and a null one (becomes
    // empty) give different results.
    std::optional<int> Total = 0;
    static constexpr auto JsonFields() { return std::make_tuple(Field("Total", &OptionalHolder::Total)); }
};

PlayerModel samplePlayer() {
    PlayerModel player;
    player.Properties.Name = "Keep";
    player.Properties.Level = 3;
    player.Properties.Health = InteractiveProperty<int>(800, 1000);
    player.Properties.Gold = 1500;
    DefenderPersistentModel defender;
    defender.Kind = "archer";
    defender.Health = 70;
    defender.UpgradeLevel = 2;
    defender.Statistics.KillCount = 12;
    player.Defenders.push_back(defender);
    player.Weapons.push_back({"bow-1", 2});
    player.Spells.push_back({"roots", 3, 120, 1});
    // Slot 2 is set before slot 0 on purpose: a map that sorted its keys would write them the
    // other way round.
    player.AssignedSpells.Set(2, "roots");
    player.AssignedSpells.Set(0, "coolness");
    TowerZoneModel shown;
    shown.ZoneType = EZoneType::Bow;
    shown.Level = 1;
    shown.AssignedDefenders = {defender.Id, "00000000-0000-0000-0000-000000000000"};
    shown.SetAssignedWeapon("bow-1");
    TowerZoneModel hidden;
    hidden.ZoneType = EZoneType::Rifle;
    hidden.SetAssignedWeapon("rifle-1");
    // Has to follow SetAssignedWeapon(), which turns the flag on; in the opposite order the zone
    // would end up shown.
    hidden.VisibleAssignment = false;
    player.TowerZones = {shown, hidden};
    return player;
}

TEST(ModelJsonTest, SavedRecordsRoundTrip) {
    const PlayerModel player = samplePlayer();
    const std::string text = ToJsonText(player);
    const auto back = FromJsonText<PlayerModel>(text);
    EXPECT_EQ(back, player);
    // Reading the weapon goes through the setter that shows it, so the saved false has to win over
    // that.
    EXPECT_FALSE(back.TowerZones[1].VisibleAssignment);
    EXPECT_EQ(back.TowerZones[1].AssignedWeapon(), "rifle-1");
    // Map keys in insertion order, enumerations as numbers.
    EXPECT_NE(text.find(R"("AssignedSpells":{"2":"roots","0":"coolness"})"), std::string::npos) << text;
    // Bow, the type of the shown zone, is written as 3; Rifle, the type of the hidden one, is 2.
    EXPECT_NE(text.find(R"("ZoneType":3)"), std::string::npos);
    // Writing the result again must give the same text, which also covers the order of keys.
    EXPECT_EQ(ToJsonText(back), text);

    MissionsData missions;
    Mission mission;
    mission.Id = 7;
    mission.Type = "story";
    mission.Waves.push_back({{{EEnemyType::Ranged, "archer", 3, 30, 2}}, EEnemyRace::Human, "w1"});
    mission.Rewards.push_back({"Money", 100});
    missions.Missions.push_back(mission);
    missions.MissionRestricts.push_back({"story", 5, 4, 600});
    EXPECT_EQ(FromJsonText<MissionsData>(ToJsonText(missions)), missions);
}

TEST(ModelJsonTest, VisibleAssignmentFollowsTheSavedValue) {
    struct Case {
        const char* text;
        bool visible;
    };
    // The first two texts differ only in member order: the saved false must win whether it is read
    // before or after the weapon. With neither member present the default, false, remains.
    const Case cases[] = {
        {R"({"VisibleAssignment":false,"AssignedWeapon":"bow-1"})", false},
        {R"({"AssignedWeapon":"bow-1","VisibleAssignment":false})", false},
        {R"({"AssignedWeapon":"bow-1"})", true},  // no saved flag: the setter shows it
        {R"({"VisibleAssignment":true})", true},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromJsonText<TowerZoneModel>(c.text).VisibleAssignment, c.visible) << c.text;
    }
}

TEST(ModelJsonTest, PriceKeysKeepTheirOrder) {
    // The codes are deliberately out of alphabetical order; a sorted map would give AU, FD, SC.
    const auto item = FromJsonText<SellingItemModel>(R"({"Kind":"archer","Cost":{"SC":5,"AU":100,"FD":2}})");
    std::string order;
    for (const auto& [code, amount] : item.Cost) order += code + "=" + std::to_string(amount) + " ";
    EXPECT_EQ(order, "SC=5 AU=100 FD=2 ");
    EXPECT_EQ(WriteJson(item.Cost).dump(), R"({"SC":5,"AU":100,"FD":2})");
}

TEST(ModelJsonTest, MissingMembersKeepDefaults) {
    const auto weapon = FromJsonText<WeaponModel>(R"({"Kind":"bow-1","Damage":12})");
    EXPECT_EQ(weapon.Kind, "bow-1");
    EXPECT_EQ(weapon.Damage, 12);
    // The text names neither Amplitude nor Range, so these are the record's own defaults: 200 and
    // six zeros.
    EXPECT_EQ(weapon.Amplitude, 200.0f);
    EXPECT_EQ(weapon.Range, std::vector<int>(6, 0));
    const auto enemy = FromJsonText<EnemyModel>(R"({"Kind":"swordsman"})");
    EXPECT_EQ(enemy.Health, InteractiveProperty<int>(100, 100));
    EXPECT_FALSE(enemy.Weapon.has_value());
}

TEST(ModelJsonTest, OptionalsTellMissingFromNull) {
    EXPECT_EQ(FromJsonText<OptionalHolder>("{}").Total, std::optional<int>(0));
    EXPECT_EQ(FromJsonText<OptionalHolder>(R"({"Total":null})").Total, std::nullopt);
    EXPECT_EQ(FromJsonText<OptionalHolder>(R"({"Total":42})").Total, std::optional<int>(42));
    EXPECT_EQ(FromJsonText<EnemyModel>(R"({"Weapon":null})").Weapon, std::nullopt);
    // A weapon that is present starts from a default weapon: Damage is overwritten with 3, while
    // Amplitude keeps 200.
    const auto armed = FromJsonText<EnemyModel>(R"({"Weapon":{"Damage":3}})");
    ASSERT_TRUE(armed.Weapon.has_value());
    EXPECT_EQ(armed.Weapon->Damage, 3);
    EXPECT_EQ(armed.Weapon->Amplitude, 200.0f);
}

TEST(ModelJsonTest, EnumerationsByNumberOrName) {
    EXPECT_EQ(FromJsonText<EnemyModel>(R"({"Type":3})").Type, EEnemyType::Chargable);
    EXPECT_EQ(FromJsonText<EnemyModel>(R"({"Type":"Chargable"})").Type, EEnemyType::Chargable);
    // Numbers and names may be mixed within one list: 0 is Mortar and 2 is Rifle.
    EXPECT_EQ(FromJsonText<ReadonlyPlayerData>(R"({"Zones":[0,"Bow",2]})").Zones,
              (std::vector<EZoneType>{EZoneType::Mortar, EZoneType::Bow, EZoneType::Rifle}));
}

TEST(ModelJsonTest, FaultsNameTheMember) {
    struct Case {
        const char* text;
        const char* path;
    };
    // Paths join members with dots and give list positions in brackets, counted from 0: in
    // [true,1] the first element reads well, so the fault is at [1]. An enumeration fails on a
    // number outside its range as well as on an unknown name, and a fault in the outermost value
    // has an empty path.
    const Case cases[] = {
        {R"({"Weapon":{"Impact":{"Duration":"long"}}})", "Weapon.Impact.Duration"},
        {R"({"Type":9})", "Type"},
        {R"({"Type":"Archer"})", "Type"},
        {R"({"AttackSectors":[true,1]})", "AttackSectors[1]"},
        {R"({"Weapon":{"Damage":2.5}})", "Weapon.Damage"},
        {R"({"Weapon":{"Range":{}}})", "Weapon.Range"},
        {R"({"Health":5})", "Health"},
        {R"([])", ""},
    };
    for (const Case& c : cases) {
        try {
            FromJsonText<EnemyModel>(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ModelJsonError& error) {
            EXPECT_EQ(error.Path(), c.path) << c.text << ": " << error.what();
        }
    }
    // Text that is not JSON at all gives the same error type, so callers need to catch only one.
    EXPECT_THROW(FromJsonText<EnemyModel>("{not json"), ModelJsonError);
}

TEST(ModelJsonTest, TextsThatCannotBeReadAreFaultsWithTheirPlace) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Columns count from 1. In the first text the number starts after 11 characters, at column 12.
    // In the second the object is level 1 and the brackets start at column 12, so the 256th
    // bracket, at column 11 + 256 = 267, opens level 257. The third text is two bytes over the
    // limit. 1e39 fits a double but not a float, so it is valid JSON and the fault names the
    // member instead of a column.
    const Case cases[] = {
        {R"({"Health": 1e999})", "not valid JSON: line 1, column 12: number out of range: 1e999"},
        {"{\"Weapon\": " + std::string(5000, '['), "not valid JSON: line 1, column 267: nested deeper than 256"},
        {"[" + std::string(MAX_JSON_TEXT_BYTES, ' ') + "]", "not valid JSON: line 1, column 1: larger than the limit"},
        {R"({"Weapon": {"Cooldown": 1e39}})", "Weapon.Cooldown: number too large: 1e+39"},
    };
    for (const Case& c : cases) {
        try {
            FromJsonText<EnemyModel>(c.text);
            // Cut to 80 characters because one of the texts is larger than the whole size limit.
            ADD_FAILURE() << "no error for " << c.text.substr(0, 80);
        } catch (const ModelJsonError& error) {
            // A result of 0 means the message starts with the expected text; whatever follows is
            // not checked.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(ModelJsonTest, MapKeysNamingOneKeyKeepTheFirstPlaceAndTheLastValue) {
    // The key " 1" reads as 1, the same as "1", so the entry stays in second place and its value
    // changes from b to c.
    const auto map = FromJsonText<OrderedMap<int, std::string>>(R"({"2": "a", "1": "b", " 1": "c", "3": "d"})");
    EXPECT_EQ(map, (OrderedMap<int, std::string>{{2, "a"}, {1, "c"}, {3, "d"}}));

    std::string text = "{";
    // Keys run down from 20000 to 1 and 0 is added last, giving 20001 entries. Sorting would put 0
    // first, so the first key also shows that order is kept.
    for (int i = 20000; i > 0; --i) text += "\"" + std::to_string(i) + "\": \"v\", ";
    text += "\"0\": \"last\"}";
    const auto large = FromJsonText<OrderedMap<int, std::string>>(text);
    ASSERT_EQ(large.size(), 20001u);
    EXPECT_EQ(large.begin()->first, 20000);
    EXPECT_EQ(*large.Get(0), "last");
}

TEST(ModelJsonTest, WholeNumbersWrittenWithAFractionAreAccepted) {
    // 5.0 has no fractional part and fits a whole number, unlike the 2.5 that is refused as a
    // fault above.
    EXPECT_EQ(FromJsonText<WeaponModel>(R"({"Damage":5.0})").Damage, 5);
    EXPECT_EQ(FromJsonText<WeaponModel>(R"({"Cooldown":2})").Cooldown, 2.0f);
}

TEST(ModelJsonTest, FloatsWriteTheirShortestText) {
    ImpactModel impact;
    impact.Value = 0.1f;
    impact.Duration = 2.5f;
    const std::string text = ToJsonText(impact);
    EXPECT_NE(text.find(R"("Duration":2.5)"), std::string::npos) << text;
    // Widened to a double, 0.1f would be written as 0.10000000149011612. The comma in the pattern
    // makes sure the number ends after 0.1.
    EXPECT_NE(text.find(R"("Value":0.1,)"), std::string::npos) << text;
    EXPECT_EQ(FromJsonText<ImpactModel>(text), impact);
}

TEST(ModelJsonTest, SkillsByTypeTag) {
    DefenderModel defender;
    defender.Kind = "archer";
    defender.Skills.emplace_back(std::make_unique<DamageSkillModel>(EZoneType::Ballista, 15.0f));
    defender.Skills.emplace_back(std::make_unique<HealthSkillModel>(40));
    const std::string text = ToJsonText(defender);
    // The type tag is written ahead of the skill's own members, Ballista as 1 and 15.0f without a
    // fraction.
    EXPECT_NE(text.find(R"({"$type":"DamageSkillModel","Floor":1,"AddDamagePercent":15})"), std::string::npos) << text;
    // The skills read back are new objects behind new pointers, so this equality has to compare
    // their contents.
    EXPECT_EQ(FromJsonText<DefenderModel>(text), defender);

    // One skill has no tag and the other an unknown one. Either way the fault is placed on the
    // list element, not on a member inside it.
    for (const char* bad : {R"({"Skills":[{"MaxHealth":3}]})", R"({"Skills":[{"$type":"FlySkill"}]})"}) {
        try {
            FromJsonText<DefenderModel>(bad);
            ADD_FAILURE() << bad;
        } catch (const ModelJsonError& error) {
            EXPECT_EQ(error.Path(), "Skills[0]") << error.what();
        }
    }
}

TEST(ModelJsonTest, CastleLevelCostList) {
    // Zones are kept as plain names here, not as enumeration values, and the cost is a list of
    // Type and Count records, unlike the keyed prices of a selling item.
    const auto level = FromJsonText<TowerLevelModel>(
        R"({"Zones":["Bow","Rifle"],"Health":900,"Slots":4,"MagicSlots":2,"Cost":[{"Type":"AU","Count":300}]})");
    EXPECT_EQ(level.Zones, (std::vector<std::string>{"Bow", "Rifle"}));
    ASSERT_EQ(level.Cost.size(), 1u);
    EXPECT_EQ(level.Cost[0].Type, "AU");
    EXPECT_EQ(level.Cost[0].Count, 300);
}

}  // namespace
}  // namespace brindlemark
