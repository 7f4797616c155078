/*
 * Runs the autobattle against a real tower and battle zone and counts how often it orders a floor
 * to act. The fixture fills the player model, then builds the tower, the zone with six sectors and
 * finally the manager that links the two. Orders are not observed directly: each change of a
 * defence floor's state raises an event, and the counter of those events is reset before every
 * phase. The one test follows a squad from its march to standing still, then through stopped time
 * to the end of the battle.
 */
#include "battle/autobattle/autobattle_manager.hpp"

#include "battle/ai/squad_controller.hpp"
#include "battle/tower/tower_controller_behaviour.hpp"
#include "battle/waves/enemy_wave.hpp"
#include "battle/zones/battle_zone_behaviour.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/defence_zone_state_changed_event.hpp"
#include "tests/support/battle_stage.hpp"
#include "tests/support/sector_stage.hpp"
#include "tests/support/tower_stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace brindlemark {
namespace {

using testing::BattleStage;

// A tower with one bow floor (bow-1 reaches sectors 0 to 3) and a battle zone whose squads start near sector 0.
class AutobattleManagerTest : public ::testing::Test {
protected:
    AutobattleManagerTest()
        : assets(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"),
          resources(assets),
          floors(stage),
          enemies(stage) {
        // Balance data comes from the project's own asset folder, so the kinds and weapons named
        // below have to exist there.
        stage.balance.Init(BalanceDataReader::FromResources(resources));
        PlayerModel& player = stage.models.PlayerModel;
        player.Properties.Level = 1;
        player.Weapons = {{"bow-1", 1}};
        DefenderPersistentModel record;
        // This id ties the record to the floor below, whose AssignedDefenders lists the same text.
        // The weapon is tied in the same way, by the name bow-1.
        record.Id = "d-1";
        record.Kind = "bowman";
        record.Health = 50;
        player.Defenders.push_back(record);
        TowerZoneModel floor;
        floor.ZoneType = EZoneType::Bow;
        floor.Level = 1;
        floor.AssignedDefenders = {"d-1"};
        floor.SetAssignedWeapon("bow-1");
        // The floor is copied into the model, so it must be complete by now; later changes to the
        // local variable would have no effect on it.
        player.TowerZones.push_back(floor);

        tower = &stage.scene.CreateGameObject("Tower").AddComponent<TowerControllerBehaviour>();
        TowerControllerBehaviour::Services towerServices;
        towerServices.Events = &stage.events;
        towerServices.Models = &stage.models;
        towerServices.Objects = &floors;
        towerServices.Resources = &resources;
        // Services go in before Initialize, and by then the player model already holds the floor,
        // its defender and its weapon.
        tower->Inject(std::move(towerServices));
        tower->Initialize();

        brindle::GameObject& zoneObject = stage.scene.CreateGameObject("BattleZone");
        // Centred at 832 with a width of 1660, the box spans x from 2 to 1662. The offset of 52,
        // half its height, puts its lower edge at y 0.
        zoneObject.GetTransform().SetPosition({832.0f, 0.0f, 0.0f});
        auto& box = zoneObject.AddComponent<brindle::BoxCollider2D>();
        box.SetSize({1660.0f, 104.0f});
        box.SetOffset({0.0f, 52.0f});
        box.SetTrigger(true);
        brindle::GameObject& spawn = stage.scene.CreateGameObject("SpawnMarker");
        spawn.GetTransform().SetPosition({1300.0f, 0.0f, 0.0f});
        zone = &zoneObject.AddComponent<BattleZoneBehaviour>();
        for (int i = 0; i < 6; ++i) {
            // Sectors are numbered from right to left, each 220 wide and touching the next: sector
            // 0 covers 1444 to 1664 and sector 5 covers 344 to 564.
            const float right = 1664.0f - 220.0f * static_cast<float>(i);
            zone->Sectors.emplace_back(
                &testing::makeSector(stage.scene, stage.events, right - 220.0f, right, i).GetGameObject());
        }
        zone->SpawnMarker = spawn.GetRef();
        zone->Tower = tower;
        BattleZoneBehaviour::Services zoneServices;
        zoneServices.Events = &stage.events;
        zoneServices.Time = &stage.time;
        zoneServices.Enemies = &enemies;
        zone->Inject(std::move(zoneServices));
        // The manager takes the tower and zone themselves, so it is created last, when both have
        // their services.
        autobattle = std::make_unique<AutobattleManager>(*tower, *zone, stage.events, stage.time);

        stage.events.Subscribe<DefenceZoneStateChangedEvent>([this](const DefenceZoneStateChangedEvent&) {
            ++floorChanges;
            return true;
        });
    }

    // The stage's frames with the container's tick of the autobattle after each.
    void frames(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. Without it a quotient slightly below a
        // whole number would be cut down and lose a frame, which for a request of a single frame
        // would mean none at all.
        for (int i = 0; i < static_cast<int>(seconds / BattleStage::FRAME + 0.5f); ++i) {
            stage.tick();
            autobattle->Tick();
        }
    }

    // Announces the start of the battle before sending the wave. The swordsman's model is
    // dereferenced straight away, so the balance data must contain exactly this key.
    void startWithOneSquad() {
        stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
        auto wave = std::make_shared<EnemyWave>();
        SquadModel squad;
        squad.Enemies.push_back(*stage.balance.GetEnemyModel({EEnemyRace::Human, EEnemyType::Melee, "swordsman", 1}));
        wave->Squads.push_back(squad);
        zone->StartWave(wave);
    }

    // Declared first and therefore destroyed last: the factories and the manager are built on the
    // stage and must be gone before it. In the same way assets has to come before resources, which
    // is constructed from it.
    BattleStage stage;
    brindle::AssetIndex assets;
    brindle::TextResources resources;
    testing::StageFactory floors;
    testing::CharacterFactory enemies;
    TowerControllerBehaviour* tower = nullptr;
    BattleZoneBehaviour* zone = nullptr;
    std::unique_ptr<AutobattleManager> autobattle;
    int floorChanges = 0;
};

TEST_F(AutobattleManagerTest, OneOrderEveryHalfSecondOnlyAtSquadsThatStandAndNoneWhileTimeStands) {
    startWithOneSquad();
    ASSERT_EQ(zone->GetSquads().size(), 1u);
    SquadController& squad = *zone->GetSquads()[0];
    // The squad is sent out at once and walks into sector 0: no order while it moves.
    floorChanges = 0;
    // Advances one frame at a time until the squad both stands and has a sector, since a squad
    // that has not set out may stand without one. The count is checked after each frame, so the
    // frame of arrival must be free of orders too. The limit of 1500 frames turns a squad that
    // never arrives into a failure instead of an endless loop.
    for (int frame = 0; squad.IsMoving() || !squad.Sector(); ++frame) {
        frames(BattleStage::FRAME);
        ASSERT_EQ(floorChanges, 0);
        ASSERT_LT(frame, 1500) << "the squad never arrived";
    }
    // Standing in sector 0 (its members find no victims on this bare floor, so the floor never keeps its attack):
    // every decision orders the floor again, one order per 0.5 s.
    floorChanges = 0;
    frames(2.0f);
    // Two seconds at one order per 0.5 s make four. Three is accepted as well, because the counter
    // is reset at an arbitrary point between two decisions.
    EXPECT_GE(floorChanges, 3);
    EXPECT_LE(floorChanges, 4);

    // The frames still run and the manager's Tick is still called, so the silence must come from
    // the stopped time itself.
    stage.time.SetActive(false);
    floorChanges = 0;
    frames(2.0f);
    EXPECT_EQ(floorChanges, 0);
    // Time has to run again before the last phase; otherwise its zero would prove nothing about
    // the end of the battle.
    stage.time.SetActive(true);

    // After the battle's end nothing is ordered any more.
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    // Reset after the message, so that floor changes caused by the ending itself are not taken for
    // orders.
    floorChanges = 0;
    frames(2.0f);
    EXPECT_EQ(floorChanges, 0);
}

}  // namespace
}  // namespace brindlemark
