/*
 * Drives a weapon controller frame by frame on a fake clock and watches its cooldown, the events
 * it sends and its shot effect. An attack starts a cooldown, Update advances it, and further
 * attacks do nothing until it has run out. The fixture counts tower damage and shot events to tell
 * a melee blow from a ranged shot. The last test uses its own stage, because it needs a real
 * effects manager and an effect prefab.
 */
#include "battle/armory/weapon_controller.hpp"

#include "battle/ai/i_character_view.hpp"
#include "battle/effects/effects_manager.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/shot_event.hpp"
#include "foundation/events/tower_takes_damage_event.hpp"
#include "foundation/events/weapon_cooldown_tick_event.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/pool.hpp"
#include "tests/support/fake_character_view.hpp"
#include "tests/support/fake_time_service.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace brindlemark {
namespace {

// Length of one frame in seconds. Measured cooldowns are whole multiples of it, which is why the
// bounds below allow a step or two.
constexpr float STEP = 0.01f;

class WeaponControllerTest : public ::testing::Test {
protected:
    WeaponControllerTest() {
        time.SetFrame(STEP);
        // A fixed seed makes the random cooldown lengths the same in each run, so the spread check
        // cannot fail by chance.
        brindle::Random::Shared().Seed(5);
        weapon.Type = EWeaponType::Melee;
        weapon.Cooldown = 4.0f;
        events.Subscribe<TowerTakesDamageEvent>([this](const TowerTakesDamageEvent&) {
            ++blows;
            return true;
        });
        events.Subscribe<ShotEvent>([this](const ShotEvent&) {
            ++shots;
            return true;
        });
    }

    // Seconds from an attack until the weapon is ready again.
    float cooldownAfterAttack(WeaponController& controller) {
        controller.Attack(view, nullptr);
        float seconds = 0.0f;
        // The limit of 100 simulated seconds ends the loop if a cooldown never elapses, so a
        // failing case reports a number instead of hanging.
        while (!controller.IsCooldownElapsed() && seconds < 100.0f) {
            controller.Update();
            seconds += STEP;
        }
        return seconds;
    }

    FakeTimeService time;
    EventService events;
    WeaponModel weapon;
    FakeCharacterView view;
    int blows = 0;
    int shots = 0;
};

TEST_F(WeaponControllerTest, ACooldownLastsFrom85To115PercentDividedByTheTimeScale) {
    struct Case {
        float timeScale, low, high;
    };
    // With a base of 4 s the range is 4 * 0.85 = 3.4 to 4 * 1.15 = 4.6. Half the time scale
    // doubles both ends to 6.8 and 9.2.
    for (const Case& c : {Case{1.0f, 3.4f, 4.6f}, Case{0.5f, 6.8f, 9.2f}}) {
        WeaponController controller(time, weapon, events);
        controller.SetTimeScale(c.timeScale);
        float shortest = 100.0f, longest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            const float seconds = cooldownAfterAttack(controller);
            shortest = std::min(shortest, seconds);
            longest = std::max(longest, seconds);
        }
        EXPECT_GE(shortest, c.low - STEP) << c.timeScale;
        EXPECT_LE(longest, c.high + 2 * STEP) << c.timeScale;
        // At scale 1 the 200 samples must spread over more than 0.96 s of the 1.2 s range. A
        // constant cooldown inside the range would pass the two checks above but not this one.
        EXPECT_GT(longest - shortest, (c.high - c.low) * 0.8f) << c.timeScale;  // the spread is used
    }
    // Two scales times 200 attacks: each attack landed, so the weapon really was ready whenever
    // the helper said so.
    EXPECT_EQ(blows, 400);  // a melee weapon strikes the tower
    EXPECT_EQ(shots, 0);
}

TEST_F(WeaponControllerTest, ATimeScaleChangeDuringACooldownKeepsItsElapsedTime) {
    WeaponController controller(time, weapon, events);
    controller.Attack(view, nullptr);
    for (int i = 0; i < 100; ++i) controller.Update();  // 1 s
    controller.SetTimeScale(0.5f);
    // The new length is exactly 4 / 0.5 = 8, so the random factor drawn at the attack no longer
    // counts after a change of scale.
    EXPECT_FLOAT_EQ(controller.CooldownLength(), 8.0f);
    EXPECT_NEAR(controller.CooldownElapsed(), 1.0f, 1e-3f);

    // The ice trap's 0 makes it endless; 1 again gives it the weapon's cooldown, counted from its start.
    controller.SetTimeScale(0.0f);
    // Another 20 s, longer than any cooldown of this weapon at scale 1, so a wait that merely got
    // longer by chance would show here.
    for (int i = 0; i < 2000; ++i) controller.Update();
    EXPECT_FALSE(controller.IsCooldownElapsed());
    controller.SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(controller.CooldownLength(), 4.0f);
    // About 21 s have gone by since the attack, because time also counts while the scale is 0.
    // That is past the restored 4 s, and a single update is enough to make the weapon ready.
    controller.Update();
    EXPECT_TRUE(controller.IsCooldownElapsed());
}

TEST_F(WeaponControllerTest, ATickReportsProgressAgainstTheBaseCooldownAndNothingFiresDuringIt) {
    weapon.CooldownIndication = true;
    weapon.ZoneType = EZoneType::Ballista;
    // A value that no progress report should have, so a missing tick fails the check instead of
    // passing unnoticed.
    float last = -1.0f;
    events.Subscribe<WeaponCooldownTickEvent>([&](WeaponCooldownTickEvent& e) {
        EXPECT_EQ(e.ZoneType, EZoneType::Ballista);
        last = e.Percent;
        return true;
    });
    WeaponController controller(time, weapon, events);
    controller.ActivateCooldown();  // exactly 4 s, no random factor
    for (int i = 0; i < 201; ++i) controller.Update();
    // The last tick stands for 2.00 of 4 s although 201 updates ran. Counting all of them would
    // give 2.01 / 4 = 0.5025, which is outside the tolerance.
    EXPECT_NEAR(last, 0.5f, 1e-3f);
    // Half of the cooldown is still left, so this attack has to be refused.
    controller.Attack(view, nullptr);
    EXPECT_EQ(blows, 0);
}

}  // namespace
}  // namespace brindlemark

namespace brindlemark {
namespace {

TEST(WeaponControllerEffectsTest, OnlyATowerWeaponShowsItsShotEffectAtTheShooter) {
    // The effect prefab is supplied in memory. Its place under Prefabs/fx matches the pool name
    // Shoots/Flash used below.
    testing::Stage stage{std::vector<testing::Stage::File>{{"Prefabs/fx/Shoots/Flash.json", R"({ "name": "Flash" })"}}};
    ObjectFactory factory(stage.Services());
    EffectsManager effects(factory, stage.Events);
    FakeTimeService time;
    FakeCharacterView view;
    view.position = {40.0f, 60.0f, 0.0f};
    WeaponModel weapon;
    weapon.Type = EWeaponType::Range;
    weapon.Kind = "bow-1";
    weapon.ShotEffect = "Flash";

    // Each attack uses a fresh controller, so no cooldown from the first can block the second.
    // This one is built without an effects manager, and not even a pool may appear.
    WeaponController(time, weapon, stage.Events).Attack(view, nullptr);
    EXPECT_EQ(effects.FindPool("Shoots/Flash"), nullptr) << "a character's weapon shows no effect";
    WeaponController(time, weapon, &effects, stage.Events).Attack(view, nullptr);
    const Pool* flashes = effects.FindPool("Shoots/Flash");
    ASSERT_NE(flashes, nullptr);
    ASSERT_EQ(flashes->Count(), 1u);
    // The flash must sit at the position reported by the character view, which is neither the
    // origin nor a default.
    EXPECT_EQ(flashes->Objects()[0]->GetTransform().Position(), (brindle::Vector3{40.0f, 60.0f, 0.0f}));
}

}  // namespace
}  // namespace brindlemark
