/*
 * Sends squads of soldiers into sectors and at targets, and checks what they report and in which
 * order: stopping, changing sector, finishing an attack, being destroyed. The fixture turns these
 * events into short strings in one list, so that a case can compare a whole sequence. A squad gets
 * its services first, then its members, then Init, and takes orders after that, while stage time
 * moves the members. The recharge cases also call the squad's own Update after each tick and
 * collect the events of the recharge bar.
 */
#include "battle/ai/squad_controller.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/character_state_machine.hpp"
#include "battle/ai/rechargable_squad_controller.hpp"
#include "battle/ai/target_searcher_factory.hpp"
#include "engine/core/log.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/progressbar_recharge_state_event.hpp"
#include "foundation/events/squad_changed_sector_event.hpp"
#include "foundation/events/squad_destroyed_event.hpp"
#include "foundation/events/squad_finished_target_event.hpp"
#include "foundation/events/squad_stopped_event.hpp"
#include "tests/support/battle_stage.hpp"
#include "tests/support/sector_stage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

using SM = CharacterStateMachine;
using testing::BattleStage;
using testing::makeSector;

// The 3 s cooldown is what the recharge cases count with, as a squad's charge lasts as long as its
// weapon's cooldown. All six sector flags are set, so no case depends on which sector a soldier
// stands in.
EnemyModel soldier(EEnemyType type = EEnemyType::Melee) {
    EnemyModel model;
    model.Kind = "soldier";
    model.Type = type;
    model.Speed = 0.5f;
    model.Health = InteractiveProperty<int>(60, 60);
    model.AttackSectors = {true, true, true, true, true, true};
    WeaponModel sword;
    sword.Type = EWeaponType::Melee;
    sword.Kind = "sword";
    sword.Damage = 6;
    sword.Cooldown = 3.0f;
    model.Weapon = sword;
    return model;
}

// The log holds entries of all squads of a case without telling them apart, and it grows until the
// case clears it.
class SquadControllerTest : public ::testing::Test {
protected:
    SquadControllerTest() : searchers(stage.models, &stage.scene) {
        auto note = [this](std::string what) { log.push_back(std::move(what)); };
        stage.events.Subscribe<SquadStoppedEvent>([note](const SquadStoppedEvent&) {
            note("stopped");
            return true;
        });
        stage.events.Subscribe<SquadChangedSectorEvent>([note](const SquadChangedSectorEvent& e) {
            // A dash stands for a missing sector, here and in the destroyed entry, so a null
            // pointer is never followed.
            note("changed " + (e.NewSector ? e.NewSector->Name() : std::string("-")));
            return true;
        });
        stage.events.Subscribe<SquadFinishedTargetEvent>([note](const SquadFinishedTargetEvent&) {
            note("finished");
            return true;
        });
        stage.events.Subscribe<SquadDestroyedEvent>([note](const SquadDestroyedEvent& e) {
            // This name comes from the sector's game object, the one in "changed" from the sector
            // itself. A squad that has already left its sector gives "destroyed -".
            note(std::string("destroyed ") + (e.Sector ? e.Sector->GetGameObject().Name() : "-"));
            return true;
        });
    }

    // The pointers lead to members of the fixture, so a squad must not outlive it; the cases keep
    // theirs as locals. No spawn marker is set: the case that walks away adds its own.
    SquadServices services() {
        SquadServices s;
        s.Events = &stage.events;
        s.Searchers = &searchers;
        s.Time = &stage.time;
        return s;
    }

    // Members stand at the given x positions on the ground.
    template <class Squad>
    void fill(Squad& squad, const std::vector<float>& xs, EEnemyType type = EEnemyType::Melee) {
        // Init comes after the last Add, when the squad is complete. Members keep the order of xs,
        // so GetSlaves()[0] is the one placed at the first position.
        for (float x : xs) squad.Add(stage.enemy(soldier(type), {x, 0.0f, 0.0f}).GetGameObject());
        squad.Init();
    }

    // Announces the death without dealing damage. The squad reacts while the message is sent, so
    // cases check the result without a tick.
    void kill(brindle::GameObject& member) { stage.events.SendMessage(CharacterDeadEvent(member.GetRef())); }

    // Must stay above `searchers`, whose constructor takes the stage's models and scene.
    BattleStage stage;
    TargetSearcherFactory searchers;
    std::vector<std::string> log;
};

TEST_F(SquadControllerTest, MembersLineUpInTheSectorAndTheSquadReportsAfterTheLastArrives) {
    BattleZoneSectorBehaviour& sector = makeSector(stage.scene, stage.events, 160.0f, 300.0f, 2, "Sector3");
    SquadController squad(services());
    fill(squad, {26.0f, 30.0f, 34.0f});
    squad.Move(sector);
    // The sector is taken when the order is given, before a member has arrived.
    EXPECT_EQ(sector.Squad(), &squad);
    EXPECT_TRUE(squad.IsMoving());
    EXPECT_TRUE(squad.ReadyToMove());

    bool allStoodWhenReported = false;
    // Stops in the very frame of the first report, so the members are examined at that moment.
    // Without a report in 500 frames the flag stays false and the case fails.
    for (int frame = 0; frame < 500 && log.empty(); ++frame) {
        stage.tick();
        if (log.empty()) continue;
        // The member that reports last still walks until its state machine takes the pending change.
        allStoodWhenReported = true;
        for (CharacterBehaviour* member : squad.GetSlaves()) {
            // A pending state counts before the current one: a member still in WALK with IDLE
            // pending has arrived.
            const std::optional<int> pending = member->StateMachine()->GetExpectedState();
            const int state = pending ? *pending : member->CurrentState();
            allStoodWhenReported = allStoodWhenReported && state != SM::WALK;
        }
    }
    // One more second gives a repeated report time to show up in the exact comparison of the log.
    stage.seconds(1.0f);
    EXPECT_TRUE(allStoodWhenReported);
    EXPECT_EQ(log, (std::vector<std::string>{"stopped", "changed Sector3"}));
    EXPECT_FALSE(squad.IsMoving());
    EXPECT_EQ(squad.State(), ESquadState::Idle);
    // Melee members stand 10 units left of their places in the row (298, 278 and 258 for 20-wide figures).
    const std::vector<CharacterBehaviour*> members = squad.GetSlaves();
    ASSERT_EQ(members.size(), 3u);
    // The place is 298 - 10 = 288. The tolerance of 14 covers a walk that ends up to about 10
    // units short.
    EXPECT_NEAR(members[0]->GetTransform().Position().x, 288.0f, 14.0f);
    EXPECT_LT(members[2]->GetTransform().Position().x, members[0]->GetTransform().Position().x);
}

TEST_F(SquadControllerTest, AMemberThatArrivedAndThenDiesIsNotCountedTwice) {
    BattleZoneSectorBehaviour& sector = makeSector(stage.scene, stage.events, 160.0f, 300.0f, 2);
    SquadController squad(services());
    // The first member starts next to its place, the second far away.
    fill(squad, {280.0f, 0.0f});
    squad.Move(sector);
    // The first place is at 288, 8 units from the start at 280, so that member is there at once.
    // The second has some 268 units to go and still walks.
    stage.seconds(1.5f);
    ASSERT_NE(squad.GetSlaves()[0]->CurrentState(), SM::WALK);
    ASSERT_EQ(squad.GetSlaves()[1]->CurrentState(), SM::WALK);

    // Its arrival is already counted. Counting the death as well would make two of two and end the
    // move while the other member is on its way.
    kill(squad.GetSlaves()[0]->GetGameObject());
    EXPECT_TRUE(squad.IsMoving());
    EXPECT_TRUE(log.empty());

    stage.seconds(8.0f);
    EXPECT_FALSE(squad.IsMoving());
    EXPECT_EQ(log, (std::vector<std::string>{"stopped", "changed Sector"}));
}

TEST_F(SquadControllerTest, AMemberDyingOnTheWayCountsAsArrivedAndTheLastDeathDestroysTheSquad) {
    BattleZoneSectorBehaviour& sector = makeSector(stage.scene, stage.events, 160.0f, 300.0f, 2);
    SquadController squad(services());
    fill(squad, {0.0f, 4.0f});
    squad.Move(sector);
    stage.tick();
    kill(squad.GetSlaves()[0]->GetGameObject());
    EXPECT_TRUE(squad.IsMoving());
    // The dead member has left the list, so index 0 is now the survivor. Its death completes the
    // move first and destroys the squad after that, all within this call.
    kill(squad.GetSlaves()[0]->GetGameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"stopped", "changed Sector", "destroyed Sector"}));
    EXPECT_EQ(sector.Squad(), nullptr);
    EXPECT_TRUE(squad.GetSlaves().empty());
}

TEST_F(SquadControllerTest, AnOccupiedSectorIsRefused) {
    BattleZoneSectorBehaviour& sector = makeSector(stage.scene, stage.events, 160.0f, 300.0f, 2, "Sector3");
    SquadController first(services());
    SquadController second(services());
    fill(first, {0.0f});
    fill(second, {10.0f});
    first.Move(sector);
    brindle::LogCapture capture;
    // The first squad has not arrived yet; its order alone keeps the sector occupied.
    second.Move(sector);
    EXPECT_TRUE(
        capture.Contains(brindle::LogLevel::Debug, "Can't move to sector Sector3. Another squad occupies this sector"));
    EXPECT_EQ(second.State(), ESquadState::Idle);
    EXPECT_FALSE(second.IsMoving());
    EXPECT_TRUE(second.ReadyToMove());
    EXPECT_EQ(sector.Squad(), &first);
}

TEST_F(SquadControllerTest, AMoveThatCannotPlaceEveryMemberStopsTheSquadWhichThenTakesNewOrders) {
    // 40 units hold one 20-wide figure after the padding, not two.
    BattleZoneSectorBehaviour& narrow = makeSector(stage.scene, stage.events, 160.0f, 200.0f, 2, "Narrow");
    // 140 units wide, enough for both members.
    BattleZoneSectorBehaviour& wide = makeSector(stage.scene, stage.events, 300.0f, 440.0f, 3, "Wide");
    SquadController squad(services());
    fill(squad, {0.0f, 4.0f});
    brindle::LogCapture capture;
    squad.Move(narrow);
    EXPECT_TRUE(capture.Contains(brindle::LogLevel::Debug, "to sector Narrow"));
    EXPECT_FALSE(squad.IsMoving());
    EXPECT_EQ(squad.State(), ESquadState::Idle);
    // A walk begun before the placing failed would show after this tick.
    stage.tick();
    for (CharacterBehaviour* member : squad.GetSlaves()) EXPECT_NE(member->CurrentState(), SM::WALK);

    squad.Move(wide);
    // Moving elsewhere must also release the narrow sector, or it would stay closed to other
    // squads.
    EXPECT_EQ(narrow.Squad(), nullptr);
    EXPECT_TRUE(squad.IsMoving());
    stage.seconds(12.0f);
    EXPECT_EQ(log.back(), "changed Wide");
}

TEST_F(SquadControllerTest, AMoveCutOffByAnAttackThatFindsNothingLeavesTheSquadFreeToMove) {
    BattleZoneSectorBehaviour& empty = makeSector(stage.scene, stage.events, 20.0f, 100.0f, 0, "Empty");
    BattleZoneSectorBehaviour& sector = makeSector(stage.scene, stage.events, 160.0f, 300.0f, 2, "Sector3");
    SquadController squad(services());
    // The first member has about 170 units to go and arrives within the 4 s below; the second
    // needs more than 5 s. The move is therefore cut off with one member still on its way.
    fill(squad, {120.0f, 0.0f});
    squad.Attack(empty.GetGameObject());  // nobody to attack: finished at once, the searcher stays
    EXPECT_EQ(log, (std::vector<std::string>{"finished"}));
    squad.Move(sector);
    stage.seconds(4.0f);  // the first member arrives, its attack finds nothing
    EXPECT_FALSE(squad.IsMoving());
    EXPECT_NE(squad.State(), ESquadState::Move);
    log.clear();
    // A squad stuck in its old move would not report again; it has to finish at once, as it did
    // the first time.
    squad.Attack(empty.GetGameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"finished"}));
}

TEST_F(SquadControllerTest, WalkingAwayTheMembersVanishAtTheSpawnMarker) {
    BattleZoneSectorBehaviour& sector = makeSector(stage.scene, stage.events, 160.0f, 300.0f, 2);
    brindle::GameObject& marker = stage.scene.CreateGameObject("SpawnMarker");
    marker.GetTransform().SetPosition({-60.0f, 0.0f, 0.0f});
    SquadServices s = services();
    // Set on this case's own copy of the services, before the squad is made from it.
    s.SpawnMarker = marker.GetRef();
    SquadController squad(s);
    fill(squad, {200.0f, 220.0f});
    squad.Move(sector);
    // Both members reach their places in this time, and the clear then drops the reports of that
    // arrival.
    stage.seconds(3.0f);
    log.clear();

    squad.WalkAwayAndDie();
    EXPECT_EQ(sector.Squad(), nullptr);
    EXPECT_EQ(squad.Sector(), nullptr);
    // From about 288 back to -60 is some 350 units, roughly seven seconds of walking.
    stage.seconds(10.0f);
    EXPECT_TRUE(squad.GetSlaves().empty());
    // Vanishing counts as destruction without a "stopped" before it; the dash is there because the
    // sector was given up when the order came.
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed -"}));
}

class RechargableSquadControllerTest : public SquadControllerTest {
protected:
    RechargableSquadControllerTest() {
        stage.events.Subscribe<ProgressbarRechargeStateEvent>([this](const ProgressbarRechargeStateEvent& e) {
            bars.push_back(e);
            return true;
        });
    }

    // Update follows the tick, so the squad sees the time of the same frame. Adding 0.5 rounds to
    // the nearest frame count: a quotient of 49.99 gives 50 frames, where plain truncation would
    // give 49.
    void frames(RechargableSquadController& squad, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / BattleStage::FRAME + 0.5f); ++i) {
            stage.tick();
            squad.Update();
        }
    }

    std::vector<ProgressbarRechargeStateEvent> bars;
};

TEST_F(RechargableSquadControllerTest, TheChargeLastsTheWeaponsCooldownStretchedByTheTimeScale) {
    RechargableSquadController squad(services());
    fill(squad, {0.0f}, EEnemyType::Chargable);
    EXPECT_FLOAT_EQ(squad.ChargeTime(), 3.0f);
    squad.SetTimeScale(0.4f);
    // Below a scale of 1, four seconds are added before the stretching: 7 / 0.4 = 17.5 s. At 2.0
    // nothing is added and 3 / 2 = 1.5 s remain.
    EXPECT_FLOAT_EQ(squad.ChargeTime(), (3.0f + 4.0f) / 0.4f);
    squad.SetTimeScale(2.0f);
    EXPECT_FLOAT_EQ(squad.ChargeTime(), 1.5f);
}

TEST_F(RechargableSquadControllerTest, AHitPausesTheChargeAndTheBarResumesWhereItStood) {
    BattleZoneSectorBehaviour& sector = makeSector(stage.scene, stage.events, 160.0f, 300.0f, 2);
    brindle::GameObject& tower = stage.scene.CreateGameObject("Tower");
    RechargableSquadController squad(services());
    // Far enough from its place that the walk spans frames: the charge is readied while the squad moves.
    fill(squad, {120.0f}, EEnemyType::Chargable);
    squad.Move(sector);
    frames(squad, 3.0f);
    ASSERT_FALSE(squad.IsMoving());
    // Drops any bar events sent during the walk, so that bars[0] belongs to the attack below.
    bars.clear();
    log.clear();

    squad.Attack(tower);
    frames(squad, 1.0f);
    ASSERT_TRUE(squad.IsCharging());
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars[0].State, ERechargeState::Start);
    EXPECT_FLOAT_EQ(bars[0].Time, 3.0f);

    CharacterBehaviour& member = *squad.GetSlaves()[0];
    // The event carries an empty weapon model: being hit is what pauses the charge, and it does so
    // within this call.
    stage.events.SendMessage(CharacterDamageInflictedEvent(&member, WeaponModel{}));
    EXPECT_TRUE(squad.IsPaused());
    EXPECT_EQ(bars.back().State, ERechargeState::Pause);

    // Without the pause the charge would be complete after 2 more seconds; it takes 1.7 s longer.
    frames(squad, 2.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bars.back().State, ERechargeState::Start);
    // The bar starts again at the second charged before the hit. Of the 2.5 s, 1.7 went to the
    // pause and 0.8 to charging, so the charge now stands at about 1.8 s.
    EXPECT_NEAR(bars.back().StartTimer, 1.0f, 0.05f);
    // Brings the charge to about 2.8 of 3 s, still too little; the 0.4 s after it carry it to 3.2
    // and over the end.
    frames(squad, 1.0f);
    EXPECT_TRUE(log.empty());
    frames(squad, 0.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"finished"}));
    // Still attacking, the squad starts its next charge from the beginning.
    EXPECT_EQ(bars.back().State, ERechargeState::Start);
    EXPECT_FLOAT_EQ(bars.back().StartTimer, 0.0f);
}

}  // namespace
}  // namespace brindlemark
