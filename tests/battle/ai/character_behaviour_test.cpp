/*
 * Puts single characters on a simulated battle stage, gives them orders, stuns, hits or a death,
 * and checks the state, place and reports that follow. A case builds a model, has the stage make a
 * character from it, gives an order and then advances stage time, because a new state shows once
 * the stage has ticked. Meanwhile the fixture's event handlers record finished states, shots and
 * hits on the tower. The defender case reuses that fixture and adds the balance data and a player
 * whose floor supplies the weapon.
 */
#include "battle/ai/character_behaviour.hpp"

#include "battle/ai/character_state_machine.hpp"
#include "battle/ai/i_target_searcher.hpp"
#include "battle/armory/weapon_controller.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/events/character_damage_animation_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/character_state_finished_event.hpp"
#include "foundation/events/shot_event.hpp"
#include "foundation/events/tower_takes_damage_event.hpp"
#include "foundation/events/weapon_assigned_event.hpp"
#include "tests/support/battle_stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace brindlemark {
namespace {

using SM = CharacterStateMachine;
using testing::BattleStage;

// The base of the other models here: they copy it and change a few fields. The 0.3 s animation
// delay is the time before a strike or shot, and the 1.5 s cooldown is the charge that the
// chargeable case counts with.
EnemyModel swordsman(float speed = 0.5f) {
    EnemyModel model;
    model.Kind = "swordsman";
    model.Speed = speed;
    model.Health = InteractiveProperty<int>(60, 60);
    WeaponModel sword;
    sword.Type = EWeaponType::Melee;
    sword.Kind = "sword";
    sword.Damage = 6;
    sword.Cooldown = 1.5f;
    sword.AttackAnimationDelay = 0.3f;
    model.Weapon = sword;
    return model;
}

// Speed, health, damage and the 0.3 s animation delay carry over from the swordsman; the cooldown
// is shortened to 1 s. A changeTargetByAttacks of 0 means no limit: such an archer goes on
// attacking.
EnemyModel archer(int changeTargetByAttacks = 0, bool oneShot = false) {
    EnemyModel model = swordsman();
    model.Kind = "archer";
    model.Type = EEnemyType::Ranged;
    model.Weapon->Type = EWeaponType::Range;
    model.Weapon->Cooldown = 1.0f;
    model.Weapon->ChangeTargetByAttacks = changeTargetByAttacks;
    model.Weapon->OneShot = oneShot;
    return model;
}

// The records grow through the whole case and are not reset by a new order, so a case that asks
// about one moment clears them first or compares the last entry.
class CharacterBehaviourTest : public ::testing::Test {
protected:
    CharacterBehaviourTest() {
        stage.events.Subscribe<CharacterStateFinishedEvent>([this](const CharacterStateFinishedEvent& e) {
            finished.push_back({e.StateId, e.ExitCode});
            return true;
        });
        stage.events.Subscribe<ShotEvent>([this](const ShotEvent&) {
            ++shots;
            return true;
        });
        stage.events.Subscribe<TowerTakesDamageEvent>([this](const TowerTakesDamageEvent&) {
            ++towerHits;
            return true;
        });
    }

    BattleStage stage;
    // State id and exit code in the order reported. The character is not noted, so with several on
    // the stage an entry may come from any of them.
    std::vector<std::pair<int, int>> finished;
    int shots = 0;
    int towerHits = 0;
};

TEST_F(CharacterBehaviourTest, AnEnemyWalksToItsPlaceThenIdlesFacingTheTower) {
    // At speed 0.5 a figure covers roughly 50 units a second, so the 174 units to the destination
    // fit well into five seconds.
    CharacterBehaviour& enemy = stage.enemy(swordsman(), {26.0f, 0.0f, 0.0f});
    enemy.Move({200.0f, 0.0f, 0.0f});
    stage.tick();
    EXPECT_TRUE(enemy.IsMoving());
    stage.seconds(5.0f);
    EXPECT_EQ(enemy.CurrentState(), SM::IDLE);
    // A walk is over once the destination lies within the right half of the figure, about 10 units
    // from its middle, so it stops short of 200; 11 leaves one unit to spare.
    EXPECT_NEAR(enemy.GetTransform().Position().x, 200.0f, 11.0f);
    EXPECT_EQ(enemy.GetDirection(), EDirection::Right);
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(finished.back(), std::make_pair(SM::WALK, 0));
}

TEST_F(CharacterBehaviourTest, AFlinchHappensAtMostOncePerCooldown) {
    CharacterBehaviour& enemy = stage.enemy(swordsman());
    // Brings the character to READY, so that the flinch has a definite state to return to.
    enemy.SpecialSkill();
    stage.seconds(1.0f);
    ASSERT_EQ(enemy.CurrentState(), SM::READY);
    // Sends the animation event alone; the helper itself takes no health away.
    const auto hit = [&] { stage.events.SendMessage(CharacterDamageAnimationEvent(&enemy)); };

    hit();
    stage.tick();
    EXPECT_EQ(enemy.CurrentState(), SM::DAMAGE);
    stage.seconds(1.0f);
    EXPECT_EQ(enemy.CurrentState(), SM::READY);  // back to what it was doing

    hit();  // within the 5-10 s cooldown
    stage.tick();
    EXPECT_EQ(enemy.CurrentState(), SM::READY);

    // The flinch is now about 11 s old, past even the longest cooldown of 10 s, whichever length
    // was drawn.
    stage.seconds(10.0f);
    hit();
    stage.tick();
    EXPECT_EQ(enemy.CurrentState(), SM::DAMAGE);
}

TEST_F(CharacterBehaviourTest, ADeadCharacterIsRemovedAfterThreeSecondsAndRefusesOrders) {
    CharacterBehaviour& enemy = stage.enemy(swordsman());
    // The Ref tests false once its object is destroyed, which the plain reference `enemy` cannot
    // tell; `enemy` must not be used after the removal.
    brindle::Ref<brindle::GameObject> object = enemy.GetGameObject().GetRef();
    stage.events.SendMessage(CharacterDeadEvent(object));
    stage.tick();
    EXPECT_EQ(enemy.CurrentState(), SM::DEAD);

    // Capturing starts after the death, so the log holds what the two orders below cause. State 1
    // is what Move asks for, state 2 what Attack asks for.
    brindle::LogCapture log;
    enemy.Move({300.0f, 0.0f, 0.0f});
    enemy.Attack(object);
    EXPECT_TRUE(
        log.Contains(brindle::LogLevel::Debug, "Something tried to set characted state to 1 while character was dead"));
    EXPECT_TRUE(
        log.Contains(brindle::LogLevel::Debug, "Something tried to set characted state to 2 while character was dead"));

    // 2.9 s and the tick above stay under the three seconds; 0.2 s more passes them.
    stage.seconds(2.9f);
    EXPECT_TRUE(object);
    stage.seconds(0.2f);
    EXPECT_FALSE(object);
}

TEST_F(CharacterBehaviourTest, AStunnedWalkerStopsAndWalksOnWhenTheStunEnds) {
    CharacterBehaviour& enemy = stage.enemy(swordsman(), {26.0f, 0.0f, 0.0f});
    enemy.Move({400.0f, 0.0f, 0.0f});
    stage.seconds(1.0f);
    enemy.SetStun(true);
    stage.tick();
    const float stoppedAt = enemy.GetTransform().Position().x;
    EXPECT_EQ(enemy.CurrentState(), SM::IDLE);
    enemy.Move({50.0f, 0.0f, 0.0f});  // remembered, not carried out
    stage.seconds(2.0f);
    // Compared exactly: the order given during the stun must not shift the figure at all.
    EXPECT_EQ(enemy.GetTransform().Position().x, stoppedAt);

    // The remembered order replaces the interrupted one: the walk goes back to 50, not on to 400.
    enemy.SetStun(false);
    stage.seconds(10.0f);
    EXPECT_NEAR(enemy.GetTransform().Position().x, 50.0f, 11.0f);
    EXPECT_EQ(enemy.CurrentState(), SM::IDLE);
}

TEST_F(CharacterBehaviourTest, AStunEndingWithoutAMoveReportsAFinishedAttack) {
    CharacterBehaviour& enemy = stage.enemy(swordsman());
    enemy.SetStun(true);
    stage.tick();
    finished.clear();
    // No tick follows, so the report has to be sent from within this call. It names ATTACK
    // although no attack was ordered.
    enemy.SetStun(false);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::make_pair(SM::ATTACK, 0));
}

TEST_F(CharacterBehaviourTest, AttackFiresOnTheAnimationAndChangesTargetAfterEnoughShots) {
    CharacterBehaviour& shooter = stage.enemy(archer(3));
    CharacterBehaviour& target = stage.enemy(swordsman(), {300.0f, 0.0f, 0.0f});
    shooter.Attack(target.GetGameObject().GetRef());
    stage.seconds(0.1f);
    EXPECT_EQ(shots, 0);  // the shot leaves once the animation passes the weapon's delay
    // With a cooldown of 1 s, ten seconds leave room for many more shots, so exactly 3 shows that
    // the limit ended the attack.
    stage.seconds(10.0f);
    EXPECT_EQ(shots, 3);
    EXPECT_EQ(shooter.CurrentState(), SM::READY);
    EXPECT_TRUE(shooter.CanChangeTargetByAttacks());
    EXPECT_EQ(finished.back(), std::make_pair(SM::ATTACK, 0));

    // The flag stays once raised; a weapon without a limit never forces a change.
    shooter.Attack(target.GetGameObject().GetRef());
    stage.seconds(3.0f);
    EXPECT_TRUE(shooter.CanChangeTargetByAttacks());
    // The first shooter is still on the stage and `shots` counts both, so this part checks state
    // and flag instead of the count.
    CharacterBehaviour& steady = stage.enemy(archer(0));
    steady.Attack(target.GetGameObject().GetRef());
    stage.seconds(10.0f);
    EXPECT_EQ(steady.CurrentState(), SM::ATTACK);
    EXPECT_FALSE(steady.CanChangeTargetByAttacks());
}

TEST_F(CharacterBehaviourTest, AOneShotWeaponLeavesTheAttackAfterItsFirstAnimation) {
    CharacterBehaviour& shooter = stage.enemy(archer(0, true));
    CharacterBehaviour& target = stage.enemy(swordsman(), {300.0f, 0.0f, 0.0f});
    shooter.Attack(target.GetGameObject().GetRef());
    // Long enough for a second shot at a 1 s cooldown. The target limit is 0, so the one-shot flag
    // alone ends the attack.
    stage.seconds(3.0f);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(shooter.CurrentState(), SM::READY);
}

TEST_F(CharacterBehaviourTest, AttackEndsAtTheFiringPointWhenNothingIsLeftToAttack) {
    // A searcher that has no target from the first question on.
    struct Empty : ITargetSearcher {
        brindle::Ref<brindle::GameObject> FindNextTarget() override { return nullptr; }
    };
    CharacterBehaviour& shooter = stage.enemy(archer());
    shooter.Attack(std::make_shared<Empty>());
    stage.seconds(1.0f);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(shooter.CurrentState(), SM::READY);
    ASSERT_FALSE(finished.empty());

    // A target object destroyed before the firing point ends it the same way.
    CharacterBehaviour& target = stage.enemy(swordsman(), {300.0f, 0.0f, 0.0f});
    shooter.Attack(target.GetGameObject().GetRef());
    // One tick lets the attack begin on a living target, which is then destroyed before the 0.3 s
    // firing point.
    stage.tick();
    target.GetGameObject().Destroy();
    stage.seconds(1.0f);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(shooter.CurrentState(), SM::READY);
}

TEST_F(CharacterBehaviourTest, ACharacterWithoutAWeaponTakesEveryOrderWithoutFailing) {
    EnemyModel unarmed = swordsman();
    unarmed.Weapon.reset();
    unarmed.Type = EEnemyType::Chargable;
    CharacterBehaviour& enemy = stage.enemy(unarmed, {26.0f, 0.0f, 0.0f});
    CharacterBehaviour& target = stage.enemy(swordsman(), {300.0f, 0.0f, 0.0f});
    EXPECT_EQ(enemy.Weapon(), nullptr);
    enemy.SetTimeScale(0.5f);
    enemy.Move({120.0f, 0.0f, 0.0f});
    stage.seconds(4.0f);  // a chargeable enemy's arrival starts its (absent) weapon's cooldown
    enemy.Attack(target.GetGameObject().GetRef());
    stage.seconds(2.0f);
    EXPECT_FALSE(enemy.AttackAsChargable());
    EXPECT_EQ(enemy.CurrentState(), SM::READY);
    // Neither counter ever goes down, so a sum of 0 means that both are 0.
    EXPECT_EQ(towerHits + shots, 0);
}

TEST_F(CharacterBehaviourTest, AChargeableEnemyArrivingChargesBeforeItMayStrike) {
    EnemyModel ram = swordsman();
    ram.Type = EEnemyType::Chargable;
    CharacterBehaviour& enemy = stage.enemy(ram, {26.0f, 0.0f, 0.0f});
    enemy.Move({100.0f, 0.0f, 0.0f});
    stage.seconds(2.0f);  // arrives after about 1.3 s; the 1.5 s charge still runs
    EXPECT_EQ(enemy.CurrentState(), SM::IDLE);
    ASSERT_NE(enemy.Weapon(), nullptr);
    // The charge starts on arrival: 1.3 s of walking and 1.5 s of charge end at about 2.8 s, so
    // some 0.8 s are left here.
    EXPECT_FALSE(enemy.Weapon()->IsCooldownElapsed());
}

TEST_F(CharacterBehaviourTest, SetTimeScaleOnADeadCharacterChangesNothing) {
    CharacterBehaviour& enemy = stage.enemy(swordsman());
    // No death event is sent: zero health by itself must make SetTimeScale leave both the weapon
    // and the animator at 1.
    enemy.Model().Health.Value = 0;
    enemy.SetTimeScale(0.25f);
    EXPECT_EQ(enemy.Weapon()->TimeScale(), 1.0f);
    EXPECT_EQ(enemy.GetGameObject().GetComponent<brindle::Animator>()->Speed(), 1.0f);
}

// A defender set up from the built-in balance and player: its floor's weapon, always a ranged one.
class DefenderTest : public CharacterBehaviourTest {
protected:
    // `resources` is built from `index`, so `index` must stay declared before it. The defender's
    // id has to match the floor's entry in AssignedDefenders, since that links it to bow-1.
    DefenderTest() : index(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"), resources(index) {
        stage.balance.Init(BalanceDataReader::FromResources(resources));
        PlayerModel& player = stage.models.PlayerModel;
        player.Weapons = {{"bow-1", 1}, {"rifle-1", 1}};
        TowerZoneModel floor;
        floor.ZoneType = EZoneType::Bow;
        floor.SetAssignedWeapon("bow-1");
        floor.AssignedDefenders = {"d-1"};
        player.TowerZones = {floor};
        defender.Kind = "bowman";
        defender.Id = "d-1";
    }

    brindle::AssetIndex index;
    brindle::TextResources resources;
    DefenderModel defender;
};

TEST_F(DefenderTest, ADefenderTakesItsFloorsWeaponAndNeverStrikesItsOwnTower) {
    CharacterBehaviour& character = stage.character({});
    // Balance and player must be in place by now: the defender model names no weapon, which is
    // found through its floor.
    character.SetModel(defender);
    ASSERT_NE(character.Weapon(), nullptr);
    EXPECT_EQ(character.Weapon()->Weapon().Kind, "bow-1");
    EXPECT_EQ(character.Weapon()->Weapon().Type, EWeaponType::Range);

    // A weapon of another floor type is ignored; the floor's own kind is taken, again as a ranged weapon.
    stage.events.SendMessage(WeaponAssignedEvent("rifle-1"));
    EXPECT_EQ(character.Weapon()->Weapon().Kind, "bow-1");
    character.UpdateWeapon("rifle-1");
    EXPECT_EQ(character.Weapon()->Weapon().Type, EWeaponType::Range);

    CharacterBehaviour& target = stage.enemy(swordsman(), {300.0f, 0.0f, 0.0f});
    character.Attack(target.GetGameObject().GetRef());
    stage.seconds(3.0f);
    EXPECT_GE(shots, 1);
    EXPECT_EQ(towerHits, 0);
}

}  // namespace
}  // namespace brindlemark
