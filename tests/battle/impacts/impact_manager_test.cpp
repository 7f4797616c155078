/*
 * Checks how ImpactManager starts, merges, applies and ends timed impacts, first on single
 * characters and then on whole squads. A test casts a model, steps frames of 0.02 s, and reads the
 * outcome from the manager's impact list, the character's state, or the events that the fixtures
 * record. Time comes from the stage's clock, so a frame count stands for a duration: 55 frames are
 * 1.1 s, a little past a one-second timer. The squad fixture extends the character fixture with a
 * squad and a log of impact state changes.
 */
#include "battle/impacts/impact_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/squad_controller.hpp"
#include "battle/armory/weapon_controller.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/impact_state_change_event.hpp"
#include "foundation/events/squad_destroyed_event.hpp"
#include "tests/support/battle_stage.hpp"

#include <gtest/gtest.h>

#include <map>

namespace brindlemark {
namespace {

// Fields not set here keep the defaults of ImpactModel; tests that need a value, a second value or
// an application interval set them on the returned copy.
ImpactModel impact(EImpactType type, float duration, ESpecialDamageType element = ESpecialDamageType::None) {
    ImpactModel model;
    model.Type = type;
    model.Duration = duration;
    model.Element = element;
    return model;
}

// Applies once a second for five seconds, so a test that runs just over one second sees a single
// application of `value`.
ImpactModel poison(float value) {
    ImpactModel model = impact(EImpactType::ElementalDamage, 5.0f, ESpecialDamageType::Poison);
    model.Value = value;
    model.ApplyTime = 1.0f;
    return model;
}

class ImpactManagerTest : public ::testing::Test {
protected:
    // Records each damage event as a pair of target and amount. The amount is taken from the
    // impact model when the event carries one and from the weapon model otherwise, so an event
    // must carry at least one of the two.
    ImpactManagerTest() : manager(stage.events, nullptr, stage.time) {
        stage.events.Subscribe<CharacterDamageInflictedEvent>([this](const CharacterDamageInflictedEvent& message) {
            const float damage =
                message.ImpactModel ? message.ImpactModel->Value : static_cast<float>(message.WeaponModel->Damage);
            hits.push_back({message.Character.Get(), damage});
            return true;
        });
    }

    CharacterBehaviour& enemy(float speed = 50.0f) {
        EnemyModel model;
        model.Kind = "Orc";
        model.Speed = speed;
        model.ConstantSpeed = speed;
        model.Health = InteractiveProperty<int>(100, 100);
        return stage.enemy(model);
    }
    // Frames of 0.02 s with the manager ticked after each, as the container ticks it.
    void frames(int n) {
        // The stage advances the clock first, so the manager's tick already sees the new time.
        // Calling the two the other way round would shift the frame counts used in these tests by
        // one.
        for (int i = 0; i < n; ++i) {
            stage.tick();
            manager.Tick();
        }
    }
    // Targets are matched by address, so the sum covers all the hits on this one character since
    // the test began.
    float damageTo(const CharacterBehaviour& character) const {
        float sum = 0.0f;
        for (const auto& [target, value] : hits)
            if (target == &character) sum += value;
        return sum;
    }

    // Must be declared before the manager, whose constructor takes the stage's events and clock.
    testing::BattleStage stage;
    ImpactManager manager;
    std::vector<std::pair<CharacterBehaviour*, float>> hits;
};

TEST_F(ImpactManagerTest, ARepeatedSingleCastRefreshesTheRunningImpactInsteadOfAddingOne) {
    struct Case {
        const char* what;
        EImpactType type;
    };
    const Case cases[] = {{"stun", EImpactType::Stun},
                          {"coolness", EImpactType::Coolness},
                          {"ice trap", EImpactType::IceTrap},
                          {"root", EImpactType::Root},
                          {"heal-heroes", EImpactType::HealHeroes}};
    for (const Case& c : cases) {
        CharacterBehaviour& character = enemy();
        manager.SingleCast(impact(c.type, 2.0f), &character);
        manager.SingleCast(impact(c.type, 9.0f), &character);
        EXPECT_EQ(manager.Impacts().size(), 1u) << c.what;
        // 105 frames are 2.1 s: past the first cast's 2 s but far short of the second cast's 9 s.
        // An empty list therefore shows that the repeat did not lengthen the running impact.
        frames(105);
        EXPECT_TRUE(manager.Impacts().empty()) << c.what << ": the first cast's time holds";
        EXPECT_FALSE(character.HasStunned()) << c.what;
    }
}

TEST_F(ImpactManagerTest, RepeatedHitsOfOneElementStackTheirDamage) {
    CharacterBehaviour& character = enemy();
    // All three casts land before any frame runs, so they merge into one impact of 10 + 10 + 10 =
    // 30.
    for (int i = 0; i < 3; ++i) manager.ElementalCast(poison(10.0f), &character);
    ASSERT_EQ(manager.Impacts().size(), 1u);
    EXPECT_FLOAT_EQ(manager.Impacts()[0]->GetModel().Value, 30.0f);
    // 52 frames are 1.04 s, enough for the application due at 1 s and well before the next one at
    // 2 s.
    frames(52);
    EXPECT_FLOAT_EQ(damageTo(character), 30.0f) << "one application of three times the poison";
}

TEST_F(ImpactManagerTest, AnIceHitOnACharacterInAnIceTrapRefreshesTheTrap) {
    CharacterBehaviour& character = enemy();
    manager.SingleCast(impact(EImpactType::IceTrap, 2.0f, ESpecialDamageType::Ice), &character);
    ImpactModel ice = impact(EImpactType::ElementalDamage, 3.0f, ESpecialDamageType::Ice);
    ice.AdditionalValue = 0.5f;
    // The trap already holds the character, so the ice hit adds no impact of its own and the list
    // keeps its single IceTrap entry. The damage factor expected below equals the hit's
    // AdditionalValue.
    manager.ElementalCast(ice, &character);
    ASSERT_EQ(manager.Impacts().size(), 1u);
    EXPECT_EQ(manager.Impacts()[0]->GetModel().Type, EImpactType::IceTrap);
    EXPECT_FLOAT_EQ(character.GetDamageFactor(), 0.5f);
    EXPECT_FLOAT_EQ(character.Model().Speed, 50.0f) << "no slow: the trap holds the character";
}

TEST_F(ImpactManagerTest, AnIceHitSlowsUntilItEnds) {
    CharacterBehaviour& character = enemy(50.0f);
    ImpactModel ice = impact(EImpactType::ElementalDamage, 1.0f, ESpecialDamageType::Ice);
    ice.AdditionalValue = 0.4f;
    manager.ElementalCast(ice, &character);
    // AdditionalValue is the share of speed taken away: 50 * (1 - 0.4) = 30.
    EXPECT_FLOAT_EQ(character.Model().Speed, 30.0f);
    ice.AdditionalValue = 0.2f;
    manager.ElementalCast(ice, &character);
    // The second slow is worked out from the original speed, 50 * (1 - 0.2) = 40. Taken from the
    // already slowed speed it would give 30 * 0.8 = 24, and the original 50 could no longer be
    // restored by undoing one slow.
    EXPECT_FLOAT_EQ(character.Model().Speed, 40.0f) << "a new slow replaces the old one";
    frames(55);
    EXPECT_TRUE(manager.Impacts().empty());
    EXPECT_FLOAT_EQ(character.Model().Speed, 50.0f);
}

TEST_F(ImpactManagerTest, TwoHoldsOnOneCharacterReleaseItOnlyWhenBothHaveEnded) {
    // Both orders are tried because each impact has to leave the other's hold alone when it ends.
    // After 55 frames (1.1 s) the one-second impact is over, and after 110 (2.2 s) both are.
    for (bool stunEndsFirst : {true, false}) {
        CharacterBehaviour& character = enemy();
        manager.SingleCast(impact(EImpactType::Stun, stunEndsFirst ? 1.0f : 2.0f), &character);
        manager.SingleCast(impact(EImpactType::Root, stunEndsFirst ? 2.0f : 1.0f), &character);
        EXPECT_TRUE(character.HasStunned());
        frames(55);
        EXPECT_EQ(manager.Impacts().size(), 1u);
        EXPECT_TRUE(character.HasStunned()) << "the other impact still holds it; stun first: " << stunEndsFirst;
        frames(55);
        EXPECT_TRUE(manager.Impacts().empty());
        EXPECT_FALSE(character.HasStunned()) << "stun first: " << stunEndsFirst;
    }
}

TEST_F(ImpactManagerTest, AnImpactWhoseDamageKillsTakesItsTargetsImpactsWithoutSkippingTheNext) {
    CharacterBehaviour& first = enemy();
    CharacterBehaviour& second = enemy();
    CharacterBehaviour& third = enemy();
    // The list now gets four entries in this order: poison and stun on the first character, then
    // one poison on each of the others. All three poisons fall due in the same frame.
    manager.ElementalCast(poison(10.0f), &first);
    manager.SingleCast(impact(EImpactType::Stun, 5.0f), &first);
    manager.ElementalCast(poison(10.0f), &second);
    manager.ElementalCast(poison(10.0f), &third);
    // The first character dies of its first poison, as the battle manager would report it.
    stage.events.Subscribe<CharacterDamageInflictedEvent>([&](const CharacterDamageInflictedEvent& message) {
        if (message.Character.Get() == &first)
            stage.events.SendMessage(CharacterDeadEvent(first.GetGameObject().GetRef()));
        return true;
    });
    frames(52);
    EXPECT_FLOAT_EQ(damageTo(first), 10.0f);
    EXPECT_FLOAT_EQ(damageTo(second), 10.0f);
    EXPECT_FLOAT_EQ(damageTo(third), 10.0f);
    // What remains is the poison on the second and third characters; the first one's stun went
    // with its owner although it had almost 4 s left.
    EXPECT_EQ(manager.Impacts().size(), 2u);
}

TEST_F(ImpactManagerTest, AZeroDurationStartsAndFinishesAtTheFirstTick) {
    CharacterBehaviour& character = enemy();
    manager.SingleCast(impact(EImpactType::Stun, 0.0f), &character);
    // The hold is set by the cast itself, before any tick, even when the duration is zero.
    EXPECT_TRUE(character.HasStunned());
    frames(1);
    EXPECT_TRUE(manager.Impacts().empty());
    EXPECT_FALSE(character.HasStunned());
}

TEST_F(ImpactManagerTest, FinishAndApplicationDueInOneFrameFinishThenApplyOnce) {
    CharacterBehaviour& character = enemy();
    ImpactModel cold = impact(EImpactType::Coolness, 1.0f);
    // Duration and application interval are equal, so both timers fall due at 1 s.
    cold.ApplyTime = 1.0f;
    cold.AdditionalValue = 7.0f;
    manager.SingleCast(cold, &character);
    frames(60);
    // The damage comes from AdditionalValue, since Value is not set here. The 60 frames are 1.2 s,
    // so a total of 7 means exactly one application: the one due together with the finish is not
    // lost, and none follows it.
    EXPECT_FLOAT_EQ(damageTo(character), 7.0f);
    EXPECT_FALSE(character.HasStunned());
}

TEST_F(ImpactManagerTest, AnyBattleStateChangeFinishesEverything) {
    // Started is in the list as well: the manager clears its impacts on entering a battle as it
    // does on ending one.
    for (EBattleState state : {EBattleState::Started, EBattleState::Won, EBattleState::Lose, EBattleState::Leave}) {
        CharacterBehaviour& character = enemy();
        manager.SingleCast(impact(EImpactType::IceTrap, 30.0f, ESpecialDamageType::Ice), &character);
        manager.ElementalCast(poison(5.0f), &character);
        // No frame runs between this message and the checks, so the impacts have to end, and undo
        // their hold and damage factor, while the message is being handled.
        stage.events.SendMessage(BattleStateChangeEvent(state, {}));
        EXPECT_TRUE(manager.Impacts().empty());
        EXPECT_FALSE(character.HasStunned());
        EXPECT_FLOAT_EQ(character.GetDamageFactor(), 1.0f);
    }
}

TEST_F(ImpactManagerTest, NothingAdvancesWhileGameTimeIsStopped) {
    CharacterBehaviour& character = enemy();
    manager.ElementalCast(poison(10.0f), &character);
    stage.time.SetActive(false);
    // 500 frames would be 10 s of running time, twice the poison's duration, so a clock that still
    // moved would show both damage and an empty list.
    frames(500);
    EXPECT_FLOAT_EQ(damageTo(character), 0.0f);
    EXPECT_EQ(manager.Impacts().size(), 1u);
}

TEST_F(ImpactManagerTest, HealHeroesHealsUpToTheMaximumButNeverTheFallen) {
    struct Case {
        int health;
        float value;
        int expected;
    };
    // In order: a plain heal, 50 + 30 = 80; a heal cut at the maximum of 100; a fraction of a
    // point, which still heals one whole point; and a character at zero health, who is not brought
    // back.
    const Case cases[] = {{50, 30.0f, 80}, {95, 30.0f, 100}, {50, 0.2f, 51}, {0, 30.0f, 0}};
    for (const Case& c : cases) {
        CharacterBehaviour& character = enemy();
        character.Model().Health.Value = c.health;
        ImpactModel heal = impact(EImpactType::HealHeroes, 1.0f);
        heal.Value = c.value;
        manager.SingleCast(heal, &character);
        // No frame is run before this check: the heal takes effect within the cast.
        EXPECT_EQ(character.Model().Health.Value, c.expected) << c.health << " + " << c.value;
    }
}

TEST_F(ImpactManagerTest, CastsOnNoCharacterOrADestroyedOneDoNothing) {
    manager.SingleCast(impact(EImpactType::Stun, 1.0f), nullptr);
    manager.ElementalCast(poison(1.0f), nullptr);
    CharacterBehaviour& character = enemy();
    // The object is destroyed but no frame follows, so the manager has to recognise a target that
    // is already on its way out instead of waiting for it to be gone.
    character.GetGameObject().Destroy();
    manager.SingleCast(impact(EImpactType::Stun, 1.0f), &character);
    EXPECT_TRUE(manager.Impacts().empty());
}

}  // namespace
}  // namespace brindlemark

namespace brindlemark {
namespace {

// Adds a squad that has just events and a clock, and notes each impact state change with the
// number of the frame in which it arrived. Tests that care about frame numbers step with
// counted(), not frames(), because only counted() moves the frame number on.
class SquadImpactTest : public ImpactManagerTest {
protected:
    SquadImpactTest() {
        SquadServices services;
        services.Events = &stage.events;
        services.Time = &stage.time;
        squad = std::make_unique<SquadController>(services);
        stage.events.Subscribe<ImpactStateChangeEvent>([this](const ImpactStateChangeEvent& m) {
            states.push_back({static_cast<int>(m.State), frame});
            return true;
        });
    }
    // Members start at 50 of 100 health, which leaves room for healing to show, and carry a weapon
    // whose cooldown a boost can change.
    CharacterBehaviour& soldier(float cooldown = 2.0f) {
        EnemyModel model;
        model.Kind = "Orc";
        model.Health = InteractiveProperty<int>(50, 100);
        WeaponModel weapon;
        weapon.Cooldown = cooldown;
        model.Weapon = weapon;
        CharacterBehaviour& character = stage.enemy(model);
        squad->Add(character.GetGameObject());
        return character;
    }
    // The number goes up before the frame runs, so an event raised in the first frame is logged as
    // 1, while one raised by the cast itself is logged as 0.
    void counted(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            frames(1);
        }
    }

    std::unique_ptr<SquadController> squad;
    std::vector<std::pair<int, int>> states;  // state, frame
    int frame = 0;
};

TEST_F(SquadImpactTest, BlinksThreeSecondsBeforeItsEndButNotBeforeOneAndNeverWithoutADuration) {
    struct Case {
        float duration;
        int blinkFrame;   // the frame of the blink, 0 for none
        int finishFrame;  // the frame of the finish, 0 for none
    };
    // A timer of T reports on the first update after T seconds: T / 0.02 + 1 frames.
    const Case cases[] = {{2.0f, 51, 101}, {10.0f, 351, 501}, {-1.0f, 0, 0}};
    for (const Case& c : cases) {
        states.clear();
        frame = 0;
        ImpactModel model = impact(EImpactType::None, c.duration);
        model.ApplyTime = 1.0f;
        SquadServices services;
        services.Events = &stage.events;
        services.Time = &stage.time;
        // Each round gets its own squad, so nothing from an earlier round can count as a repeated
        // impact on it.
        squad = std::make_unique<SquadController>(services);
        soldier();
        manager.Cast(model, squad.get());
        // Runs past frame 501, the latest finish expected in the table.
        counted(520);
        std::vector<std::pair<int, int>> expected = {{0, 0}};
        if (c.blinkFrame) expected.push_back({1, c.blinkFrame});
        if (c.finishFrame) expected.push_back({2, c.finishFrame});
        ASSERT_EQ(states.size(), expected.size()) << "duration " << c.duration;
        for (size_t i = 0; i < states.size(); ++i) {
            EXPECT_EQ(states[i].first, expected[i].first) << "duration " << c.duration;
            // One frame of slack absorbs the rounding of adding up 0.02 in floating point.
            EXPECT_NEAR(states[i].second, expected[i].second, 1) << "duration " << c.duration;
        }
        // The impact with the negative duration does not end by itself, so a battle state change
        // has to clear it. It is sent after the log has been compared, and the log is emptied at
        // the start of each round, so states reported here do not disturb a comparison.
        stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
        EXPECT_TRUE(manager.Impacts().empty());
    }
}

TEST_F(SquadImpactTest, ARepeatedSquadImpactIsIgnoredEvenWhenStronger) {
    soldier();
    ImpactModel heal = impact(EImpactType::Heal, 2.0f);
    heal.Value = 1.0f;
    heal.ApplyTime = 1.0f;
    manager.Cast(heal, squad.get());
    heal.Value = 40.0f;
    heal.Duration = 30.0f;
    // Unlike elemental hits on a character, which add up, a second squad impact of the same type
    // is dropped whole: the value stays 1, not 40 or 41.
    manager.Cast(heal, squad.get());
    ASSERT_EQ(manager.Impacts().size(), 1u);
    EXPECT_FLOAT_EQ(manager.Impacts()[0]->GetModel().Value, 1.0f);
}

TEST_F(SquadImpactTest, AHealHealsEveryMemberEachApplicationUpToItsMaximum) {
    CharacterBehaviour& a = soldier();
    CharacterBehaviour& b = soldier();
    a.Model().Health.Value = 50;
    b.Model().Health.Value = 98;
    ImpactModel heal = impact(EImpactType::Heal, 5.0f);
    heal.Value = 10.5f;
    heal.ApplyTime = 1.0f;
    manager.Cast(heal, squad.get());
    counted(110);  // two applications
    // Each application adds whole points: 10.5 counts as 10, so 50 becomes 60 and then 70. The
    // other member goes from 98 to 100 and stays there.
    EXPECT_EQ(a.Model().Health.Value, 70);
    EXPECT_EQ(b.Model().Health.Value, 100);
}

TEST_F(SquadImpactTest, AnAttackBoostQuickensTheWeaponsUntilItEnds) {
    CharacterBehaviour& a = soldier(2.0f);
    ImpactModel boost = impact(EImpactType::AttackBoost, 1.0f);
    boost.Value = 0.5f;
    manager.Cast(boost, squad.get());
    ASSERT_NE(a.Weapon(), nullptr);
    // The boost's value becomes the cooldown itself; as a factor it would have given 2.0 * 0.5 =
    // 1.0. The old cooldown has to be kept somewhere, since it returns when the impact ends.
    EXPECT_FLOAT_EQ(a.Weapon()->Weapon().Cooldown, 0.5f);
    counted(55);
    EXPECT_FLOAT_EQ(a.Weapon()->Weapon().Cooldown, 2.0f);
}

TEST_F(SquadImpactTest, ADestroyedSquadLosesItsImpactsWithoutAFinish) {
    soldier();
    manager.Cast(impact(EImpactType::Heal, 5.0f), squad.get());
    stage.events.SendMessage(SquadDestroyedEvent(squad.get(), nullptr));
    EXPECT_TRUE(manager.Impacts().empty());
    // One entry is the start reported at the cast; a finish would have added a second.
    EXPECT_EQ(states.size(), 1u) << "only the start";
}

}  // namespace
}  // namespace brindlemark
