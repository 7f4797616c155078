/*
 * Runs a WavesControllerBehaviour through whole battles on a simulated stage and checks what it
 * sends, then checks EnemyWaveGenerator by itself. The fixture joins tower, battle zone and
 * controller to one event bus. A mission goes in through StartBattle, its waves come back with the
 * Started event, and the zone takes a wave once its delay of game time has passed. The tests play
 * the rest of the game by sending the wave and tower events by hand. The tower has to be
 * initialized before StartBattle, or the battle does not begin.
 */
#include "battle/waves/waves_controller_behaviour.hpp"

#include "battle/tower/tower_controller_behaviour.hpp"
#include "battle/waves/enemy_wave_generator.hpp"
#include "battle/zones/battle_zone_behaviour.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/start_wave_event.hpp"
#include "foundation/events/tower_destroy_event.hpp"
#include "foundation/events/wave_destroyed_event.hpp"
#include "tests/support/battle_stage.hpp"
#include "tests/support/tower_stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using testing::BattleStage;

// Each wave holds one squad entry of two swordsmen with power 9, and the waves are named w0, w1
// and so on. Passing 0 gives a mission with an empty wave list.
Mission mission(int waves) {
    Mission m;
    m.Id = 12;
    m.Level = 3;
    for (int i = 0; i < waves; ++i)
        m.Waves.push_back({{{EEnemyType::Melee, "swordsman", 2, 9, 1}}, EEnemyRace::Human, "w" + std::to_string(i)});
    return m;
}

class WavesControllerBehaviourTest : public ::testing::Test {
protected:
    WavesControllerBehaviourTest()
        : assets(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"),
          resources(assets),
          floors(stage),
          enemies(stage),
          generator(stage.balance) {
        // The generator was already constructed on this balance in the initializer list, so the
        // tables have to be filled here, before a test generates its first wave.
        stage.balance.Init(BalanceDataReader::FromResources(resources));
        PlayerModel& player = stage.models.PlayerModel;
        player.Properties.Level = 1;
        DefenderPersistentModel record;
        record.Id = "d-1";
        record.Kind = "bowman";
        record.Health = 50;
        player.Defenders.push_back(record);
        TowerZoneModel floor;
        floor.ZoneType = EZoneType::Bow;
        floor.Level = 1;
        // The floor refers to its defender by Id, so this text must match record.Id above; that
        // bowman is the one defender who lets a battle start.
        floor.AssignedDefenders = {"d-1"};
        player.TowerZones.push_back(floor);

        brindle::GameObject& towerObject = stage.scene.CreateGameObject("Tower");
        tower = &towerObject.AddComponent<TowerControllerBehaviour>();
        TowerControllerBehaviour::Services towerServices;
        towerServices.Events = &stage.events;
        towerServices.Models = &stage.models;
        towerServices.Objects = &floors;
        towerServices.Resources = &resources;
        tower->Inject(std::move(towerServices));

        brindle::GameObject& zoneObject = stage.scene.CreateGameObject("BattleZone");
        // With the collider below, the zone covers x 2 to 1662 (832 plus and minus 830) and y 156
        // to 260, because the offset of 52 lifts the box by half its height.
        zoneObject.GetTransform().SetPosition({832.0f, 156.0f, 0.0f});
        auto& box = zoneObject.AddComponent<brindle::BoxCollider2D>();
        box.SetSize({1660.0f, 104.0f});
        box.SetOffset({0.0f, 52.0f});
        box.SetTrigger(true);
        zone = &zoneObject.AddComponent<BattleZoneBehaviour>();
        zone->Tower = tower;
        BattleZoneBehaviour::Services zoneServices;
        zoneServices.Events = &stage.events;
        zoneServices.Time = &stage.time;
        zoneServices.Enemies = &enemies;
        zone->Inject(std::move(zoneServices));
        waves = &zoneObject.AddComponent<WavesControllerBehaviour>();
        waves->Tower = tower;
        // Just the event bus and the generator are supplied. The other three services stay null,
        // so these tests follow the controller's paths that do without them.
        waves->Inject(WavesControllerBehaviour::Services{&stage.events, &generator, nullptr, nullptr, nullptr});

        stage.events.Subscribe<BattleStateChangeEvent>([this](const BattleStateChangeEvent& e) {
            states.push_back(e.State);
            // The waves are kept from the Started event alone, so a later state cannot replace
            // them. The tests need these very pointers to say which wave was destroyed.
            if (e.State == EBattleState::Started) started = e.Waves;
            return true;
        });
        stage.events.Subscribe<StartWaveEvent>([this](const StartWaveEvent&) {
            ++waveStarts;
            return true;
        });
    }

    // Members are built in this order: the stage comes before the factories and the generator that
    // are constructed from it, and assets comes before resources. Moving one up would hand an
    // unbuilt object to a constructor.
    BattleStage stage;
    brindle::AssetIndex assets;
    brindle::TextResources resources;
    testing::StageFactory floors;
    testing::CharacterFactory enemies;
    EnemyWaveGenerator generator;
    TowerControllerBehaviour* tower = nullptr;
    BattleZoneBehaviour* zone = nullptr;
    WavesControllerBehaviour* waves = nullptr;
    std::vector<EBattleState> states;
    std::vector<std::shared_ptr<EnemyWave>> started;
    int waveStarts = 0;
};

TEST_F(WavesControllerBehaviourTest, WithoutALivingDefenderNoBattleStarts) {
    // Initialize is left out on purpose here, and StartBattle then returns without sending a
    // single state.
    waves->StartBattle(mission(2));  // the tower is not built: no floor at all
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(waves->InBattle());
    EXPECT_EQ(waves->GetCurrentMissionId(), 12) << "the mission is remembered all the same";
}

TEST_F(WavesControllerBehaviourTest, AMissionWithoutWavesIsWonAtOnce) {
    tower->Initialize();
    // No game time passes in this test, so both states have to be sent from within StartBattle
    // itself.
    waves->StartBattle(mission(0));
    EXPECT_EQ(states, (std::vector<EBattleState>{EBattleState::Started, EBattleState::Won}));
    EXPECT_EQ(waves->GetKilledWavesCount(), 0);
}

TEST_F(WavesControllerBehaviourTest, EachWaveReachesTheFieldAfterItsDelayAndTheBattleEndsOnce) {
    tower->Initialize();
    waves->StartBattle(mission(5));
    ASSERT_EQ(started.size(), 5u);
    // The first StartWaveEvent goes out during StartBattle, before the delay has run. It marks the
    // start of a wave's wait and not its arrival on the field.
    EXPECT_EQ(waveStarts, 1);
    // 0.3 s of game time pass before the battle zone takes the wave (and creates its squad at once).
    stage.seconds(0.26f);
    // 0.26 s is still short of the 0.3 s delay; the next 0.1 s brings the total to 0.36 s and the
    // hand-over has happened.
    EXPECT_TRUE(zone->GetSquads().empty());
    stage.seconds(0.1f);
    EXPECT_EQ(zone->GetSquads().size(), 1u);

    // Waves 1 and 2 are beaten; the tower falls in wave 3.
    for (int i = 0; i < 2; ++i) {
        stage.events.SendMessage(WaveDestroyedEvent(started[static_cast<size_t>(i)]));
        // Every beaten wave starts its successor at once: after i = 0 two waves have started,
        // after i = 1 three.
        EXPECT_EQ(waveStarts, i + 2);
    }
    // Wave 3 has started but its delay has not run out, so the defeat also has to cancel a pending
    // hand-over.
    stage.events.SendMessage(TowerDestroyEvent());
    EXPECT_EQ(waves->GetKilledWavesCount(), 2);
    // Neither a second end nor a wave waiting for its hand-over comes after it.
    waves->LeaveBattle();
    // Counted as a kill, this message would start wave 4 and raise waveStarts to 4. The full
    // second afterwards gives a leftover delay ample time to show itself.
    stage.events.SendMessage(WaveDestroyedEvent(started[2]));
    stage.seconds(1.0f);
    EXPECT_EQ(states, (std::vector<EBattleState>{EBattleState::Started, EBattleState::Lose}));
    EXPECT_EQ(waveStarts, 3);
}

TEST_F(WavesControllerBehaviourTest, ALeaveInsideTheWaveDelayHandsNoWaveOver) {
    tower->Initialize();
    waves->StartBattle(mission(1));
    // 0.1 s lies inside the 0.3 s delay, so the leave has to drop the wave that is still waiting.
    stage.seconds(0.1f);
    waves->LeaveBattle();
    stage.seconds(1.0f);
    EXPECT_TRUE(zone->GetSquads().empty());
    EXPECT_EQ(states, (std::vector<EBattleState>{EBattleState::Started, EBattleState::Leave}));
}

TEST_F(WavesControllerBehaviourTest, TheMissionsMapStartsItsBattlesThroughTheContainer) {
    brindle::Container container;
    waves->InstallBindings(container);
    IBattleStarter* starter = container.TryResolve<IBattleStarter>();
    // Both sides are compared as interface pointers, because a base subobject may have another
    // address than the whole behaviour.
    ASSERT_EQ(starter, static_cast<IBattleStarter*>(waves));
    tower->Initialize();
    starter->StartBattle(mission(1));
    EXPECT_TRUE(waves->InBattle());
    EXPECT_EQ(states.front(), EBattleState::Started);
}

TEST(EnemyWaveGeneratorTest, SquadsCarryTheirEntrysPowerAndUnknownEnemiesSendNobody) {
    const brindle::AssetIndex assets(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets");
    const brindle::TextResources resources(assets);
    BalanceService balance;
    balance.Init(BalanceDataReader::FromResources(resources));
    const EnemyWaveGenerator generator(balance);
    Mission m;
    m.Id = 4;
    // Three entries for three outcomes: a known enemy in full number, a kind the balance does not
    // have, and a known enemy with a count of 0.
    m.Waves.push_back({{{EEnemyType::Melee, "swordsman", 3, 17, 1},
                        {EEnemyType::Melee, "dragon", 2, 5, 1},
                        {EEnemyType::Melee, "swordsman", 0, 5, 1}},
                       EEnemyRace::Human,
                       "w1"});
    // The capture has to exist before the generator runs; it then gathers the errors of both calls
    // below.
    brindle::LogCapture log;
    const auto waves = generator.GenerateFromMission(m);
    ASSERT_EQ(waves.size(), 1u);
    ASSERT_EQ(waves[0]->Squads.size(), 3u) << "every entry keeps its place";
    ASSERT_EQ(waves[0]->Squads[0].Enemies.size(), 3u);
    for (const EnemyModel& enemy : waves[0]->Squads[0].Enemies) EXPECT_EQ(enemy.Power, 17);
    // An unknown kind costs an error and leaves its squad empty, while the generator goes on with
    // the entries after it.
    EXPECT_TRUE(waves[0]->Squads[1].Enemies.empty());
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Mission 4 wave w1 squad 1: no enemy dragon"));
    EXPECT_TRUE(waves[0]->Squads[2].Enemies.empty());

    // The three entries grow to seven by four copies of the first. With six sectors the seventh is
    // dropped and reported, and the wave itself is still delivered.
    m.Waves[0].Squads.resize(7, m.Waves[0].Squads[0]);
    EXPECT_EQ(generator.GenerateFromMission(m)[0]->Squads.size(), 6u);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Mission 4 wave w1: 7 squad entries for 6 sectors"));
}

}  // namespace
}  // namespace brindlemark
