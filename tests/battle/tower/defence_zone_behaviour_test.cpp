/*
 * Builds single tower floors from player records and checks how they place defenders, judge the
 * reach of their weapon, answer orders and apply damage skills. Each floor gets its record, a slot
 * marker and its services first; setting the model then fills the slots. After that the tests
 * drive it through events and Attack, and read the states it publishes from a shared list. Weapons
 * and defenders take their values from the balance data in the game's assets.
 */
#include "battle/tower/defence_zone_behaviour.hpp"

#include "battle/ai/target_searcher_factory.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/defence_zone_state_changed_event.hpp"
#include "foundation/events/weapon_assigned_event.hpp"
#include "foundation/factories/factory_description.hpp"
#include "foundation/factories/i_factory.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "tests/support/battle_stage.hpp"
#include "tests/support/sector_stage.hpp"
#include "tests/support/tower_stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using testing::BattleStage;

class DefenceZoneBehaviourTest : public ::testing::Test {
protected:
    DefenceZoneBehaviourTest()
        : index(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"),
          resources(index),
          factory(stage),
          searchers(stage.models, &stage.scene) {
        // The balance has to be loaded before a floor is built, since the weapon and defender
        // kinds below are known only from there.
        stage.balance.Init(BalanceDataReader::FromResources(resources));
        PlayerModel& player = stage.models.PlayerModel;
        player.Weapons = {{"bow-1", 1}, {"ballista-1", 1}, {"mortar-1", 1}};
        for (int i = 1; i <= 5; ++i) {
            DefenderPersistentModel record;
            record.Id = "d-" + std::to_string(i);
            record.Kind = "bowman";
            record.Health = 50;
            player.Defenders.push_back(record);
        }
        // Keeps what is published and not just what changes: a floor that already has no target
        // may publish NoTarget again. Tests clear the list before the step they want to observe.
        stage.events.Subscribe<DefenceZoneStateChangedEvent>([this](const DefenceZoneStateChangedEvent& e) {
            states.push_back(e.State);
            return true;
        });
    }

    // A floor whose slot marker stands at (500, 100).
    DefenceZoneBehaviour& floor(EZoneType type, std::vector<std::string> defenders, const std::string& weapon) {
        TowerZoneModel record;
        record.ZoneType = type;
        record.Level = 1;
        record.AssignedDefenders = std::move(defenders);
        record.SetAssignedWeapon(weapon);
        stage.models.PlayerModel.TowerZones.push_back(record);
        brindle::GameObject& marker = stage.scene.CreateGameObject("FirstDefenderPointMarker");
        marker.GetTransform().SetPosition({500.0f, 100.0f, 0.0f});
        brindle::GameObject& go = stage.scene.CreateGameObject("Floor");
        auto& zone = go.AddComponent<DefenceZoneBehaviour>();
        // The slots are measured from this marker, so it is set before the model.
        zone.FirstDefenderPointMarker = marker.GetRef();
        zone.Inject(stage.events, stage.models, factory, &searchers);
        // The floor gets the position of its record in the player's list, not its address; a later
        // floor makes that list grow, which may move the records, but the index stays right.
        zone.SetModel(DefenceZoneBehaviour::Record{stage.models.PlayerModel.TowerZones.size() - 1});
        return zone;
    }

    // Fills a cell of the defender list without placing anybody; the entries after it keep their
    // slot.
    static std::string nil() { return "00000000-0000-0000-0000-000000000000"; }

    // Members are built in this order and the later ones use the earlier: the resources need the
    // index, the factory the stage, the searchers the stage's models and scene.
    BattleStage stage;
    brindle::AssetIndex index;
    brindle::TextResources resources;
    testing::CharacterFactory factory;
    TargetSearcherFactory searchers;
    std::vector<EDefenceZoneState> states;
};

TEST_F(DefenceZoneBehaviourTest, SlotsLieAlongTheMarkerWithTheMortarInBetween) {
    struct Case {
        EZoneType type;
        std::vector<float> xs;
    };
    // Slots are 26 apart from the marker at 500. On a mortar floor the last two move 47 further to
    // leave room for the weapon: 552 + 47 = 599 and 578 + 47 = 625.
    for (const Case& c : {Case{EZoneType::Bow, {500, 526, 552, 578}}, Case{EZoneType::Mortar, {500, 526, 599, 625}}}) {
        DefenceZoneBehaviour& zone = floor(c.type, {}, "");
        ASSERT_EQ(zone.Points().size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(zone.Points()[i].Coordinates.x, c.xs[i]) << static_cast<int>(c.type) << " slot " << i;
            EXPECT_FLOAT_EQ(zone.Points()[i].Coordinates.y, 100.0f);
        }
    }
}

TEST_F(DefenceZoneBehaviourTest, DefendersStandOnTheSlotOfTheirCellAndExtraOnesAreLeftOut) {
    DefenceZoneBehaviour& zone = floor(EZoneType::Bow, {nil(), nil(), "d-2"}, "bow-1");
    ASSERT_EQ(zone.GetAttachedCharacters().size(), 1u);
    // The two empty cells still count, so d-2 stands on the third slot: 500 + 2 * 26 = 552.
    EXPECT_FLOAT_EQ(zone.GetAttachedCharacters()[0]->GetTransform().Position().x, 552.0f);
    EXPECT_TRUE(zone.HasAliveDefenders());

    // The capture must exist before the floor is built, because the warning about the fifth
    // defender is given while the slots are filled.
    brindle::LogCapture capture;
    DefenceZoneBehaviour& crowded = floor(EZoneType::Bow, {"d-1", "d-2", "d-3", "d-4", "d-5"}, "bow-1");
    EXPECT_EQ(crowded.GetAttachedCharacters().size(), 4u);
    EXPECT_TRUE(capture.Contains(brindle::LogLevel::Warning, "d-5"));
}

TEST_F(DefenceZoneBehaviourTest, IsCanShootReadsTheRangeFarthestSectorFirst) {
    // bow-1 reaches the four nearest sectors, ballista-1 the four farthest.
    DefenceZoneBehaviour& bow = floor(EZoneType::Bow, {}, "bow-1");
    DefenceZoneBehaviour& ballista = floor(EZoneType::Ballista, {}, "ballista-1");
    DefenceZoneBehaviour& unarmed = floor(EZoneType::Rifle, {}, "");
    // Both lists are indexed by sector, the nearest first. They mirror each other, so reading a
    // range from the wrong end would swap the two results and fail here.
    const std::vector<int> bowRange{1, 1, 1, 1, 0, 0}, ballistaRange{0, 0, 1, 1, 1, 1};
    for (int sector = 0; sector < 6; ++sector) {
        EXPECT_EQ(bow.IsCanShoot(sector), bowRange[static_cast<size_t>(sector)]) << sector;
        EXPECT_EQ(ballista.IsCanShoot(sector), ballistaRange[static_cast<size_t>(sector)]) << sector;
        EXPECT_EQ(unarmed.IsCanShoot(sector), 0);
    }
    // Sectors run from 0 to 5; an index outside them is answered with 0 and must not read past the
    // range.
    EXPECT_EQ(bow.IsCanShoot(6), 0);
    EXPECT_EQ(bow.IsCanShoot(-1), 0);
}

TEST_F(DefenceZoneBehaviourTest, OrdersOntoSectorsAndTheLossOfTheLastDefender) {
    DefenceZoneBehaviour& zone = floor(EZoneType::Bow, {"d-1"}, "bow-1");
    BattleZoneSectorBehaviour& near = testing::makeSector(stage.scene, stage.events, 160.0f, 300.0f, 0);
    BattleZoneSectorBehaviour& far = testing::makeSector(stage.scene, stage.events, -300.0f, -160.0f, 5);
    // The start of the battle takes the floor to NoTarget. That state is published too, so the
    // list is cleared before the orders.
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    EXPECT_EQ(zone.State(), EDefenceZoneState::NoTarget);
    states.clear();

    // The bow has 0 for sector 5, and an order out of reach publishes no state at all.
    zone.Attack(far.GetGameObject(), 5);  // out of reach: nothing happens
    EXPECT_TRUE(states.empty());
    // Sector 0 is within reach, so the order is accepted, but without an enemy it ends in
    // NoTarget.
    zone.Attack(near.GetGameObject(), 0);  // nobody in it
    EXPECT_EQ(states, std::vector<EDefenceZoneState>{EDefenceZoneState::NoTarget});

    states.clear();
    // The event alone reports the death; the defender's health is not touched here.
    stage.events.SendMessage(CharacterDeadEvent(zone.GetAttachedCharacters()[0]));
    EXPECT_EQ(states, std::vector<EDefenceZoneState>{EDefenceZoneState::NoTarget});
    // The end of the battle takes the floor to Idle even though it has no defenders left.
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    EXPECT_EQ(zone.State(), EDefenceZoneState::Idle);
}

TEST_F(DefenceZoneBehaviourTest, AWeaponOfAnotherFloorTypeLeavesTheFloorAlone) {
    DefenceZoneBehaviour& zone = floor(EZoneType::Bow, {}, "bow-1");
    stage.events.SendMessage(WeaponAssignedEvent("mortar-1"));
    EXPECT_EQ(zone.TowerZone()->AssignedWeapon(), "bow-1");
    // The player's own record is checked besides the floor's view of it, since a wrong assignment
    // would be saved there.
    EXPECT_EQ(stage.models.PlayerModel.TowerZones[0].AssignedWeapon(), "bow-1");
}

TEST_F(DefenceZoneBehaviourTest, DamageSkillsOfTheFloorAddUpBeforeTheyMultiply) {
    DefenceZoneBehaviour& zone = floor(EZoneType::Bow, {"d-1", "d-2"}, "bow-1");
    // The skills ride on the placed defenders' models (a bowman of the balance brings skills of its own).
    zone.Points()[0].Defender->Skills.clear();
    // Both lists are emptied first, or the bowman's own skills would add to the sum below.
    zone.Points()[1].Defender->Skills.clear();
    zone.Points()[0].Defender->Skills.emplace_back(std::make_unique<DamageSkillModel>(EZoneType::Bow, 0.1f));
    zone.Points()[1].Defender->Skills.emplace_back(std::make_unique<DamageSkillModel>(EZoneType::Bow, 0.2f));
    // A skill for another floor type, which must be ignored even though its owner stands on this
    // floor.
    zone.Points()[1].Defender->Skills.emplace_back(std::make_unique<DamageSkillModel>(EZoneType::Rifle, 0.5f));
    WeaponModel weapon;
    weapon.ZoneType = EZoneType::Bow;
    weapon.Damage = 100;
    zone.applySkillsOnWeapon(weapon);
    // The shares are added first: 100 * (1 + 0.1 + 0.2) = 130. Applied one after the other they
    // would give 100 * 1.1 * 1.2 = 132, and with the rifle skill counted the sum would be 180.
    EXPECT_EQ(weapon.Damage, 130);
}

}  // namespace
}  // namespace brindlemark
