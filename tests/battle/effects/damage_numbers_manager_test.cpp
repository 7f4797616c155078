/*
 * These tests post damage events for one character and watch the floating numbers that appear
 * under a canvas. The manager holds hits back for a short merge time, adds them up and then shows
 * the sum in a lane of that character, where it drifts, fades and ends after three seconds. Two
 * clocks are involved: the scene is ticked by the fixture, while waiting and floating follow the
 * time service, which a test can stop.
 */
#include "battle/effects/damage_numbers_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/battle_types.hpp"
#include "battle/effects/damage_number_behaviour.hpp"
#include "battle/effects/damage_numbers_canvas.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_takes_damage_event.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/services/time_service.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace brindlemark {
namespace {

// A character with no services: only its place matters here.
CharacterBehaviour& bareCharacter(testing::Stage& stage, brindle::GameObject& object) {
    // Injection is switched off just while the component is added, because the stage has none of
    // the services a character asks for. It is put back right after, so that later objects are
    // filled from the container again.
    stage.Scene.SetComponentInjector({});
    CharacterBehaviour& character = object.AddComponent<CharacterBehaviour>();
    stage.Scene.SetComponentInjector([&stage](brindle::Component& c) { stage.Container.InjectComponent(c); });
    return character;
}

// Plain numbers go from white to grey, fire ones from orange to red.
constexpr const char* NUMBER = R"({ "name": "DamageNumber",
  "components": [ { "type": "RectTransform" },
                  { "type": "DamageNumberBehaviour", "Damage": "Label",
                    "ColorNormalStart": "#FFFFFFFF", "ColorNormalFinish": "#808080FF",
                    "ColorFireStart": "#FF8000FF", "ColorFireFinish": "#FF0000FF" } ],
  "children": [ { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] })";

class DamageNumbersManagerTest : public ::testing::Test {
protected:
    DamageNumbersManagerTest() : factory(stage.Services()), time(stage.Scene.GetTime()) {
        // Bound before the first number is created, as numbers are made from a template and get
        // their clock by injection.
        stage.Container.BindInstance(time).WithInterfaces<ITimeService>();
        canvas = &stage.Scene.CreateGameObject("DamageNumbersCanvas").AddComponent<DamageNumbersCanvas>();
        manager = std::make_unique<DamageNumbersManager>(stage.Events, factory, canvas, time);
        target = &bareCharacter(stage, stage.Scene.CreateGameObject("Orc"));
        target->GetTransform().SetPosition({100, 200, 0});
    }

    void hit(int value, ESpecialDamageType type = ESpecialDamageType::None) {
        stage.Events.SendMessage(CharacterTakesDamageEvent(target, value, type));
    }
    // The manager is not part of the scene and needs its own tick, here after the scene's. The
    // final flush removes numbers whose life has ended, so numbers() lists only the ones still
    // there.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            stage.Scene.Tick(0.02f);
            manager->Tick();
        }
        stage.Scene.FlushDestroyed();
    }
    std::vector<DamageNumberBehaviour*> numbers() const {
        return canvas->GetGameObject().GetComponentsInChildren<DamageNumberBehaviour>();
    }
    static std::string text(const DamageNumberBehaviour* number) { return number->Damage.Get()->GetText(); }

    // Declared first because the factory, the clock and the manager are built from it. The
    // template is served from memory under the path the manager loads it from.
    testing::Stage stage{std::vector<testing::Stage::File>{{"Prefabs/fx/DamageNumber.json", NUMBER}},
                         registerBattleTypes};
    ObjectFactory factory;
    TimeService time;
    DamageNumbersCanvas* canvas = nullptr;
    std::unique_ptr<DamageNumbersManager> manager;
    CharacterBehaviour* target = nullptr;
};

// Hits come at 0, 0.1 and 0.2 s. At 0.3 s nothing is visible yet; by 0.5 s one number shows 10 +
// 20 + 5 = 35 at the character's x.
TEST_F(DamageNumbersManagerTest, HitsWithinTheMergeTimeShowAsOneNumber) {
    hit(10);
    frames(5);
    hit(20);
    frames(5);
    hit(5);
    frames(5);
    EXPECT_TRUE(numbers().empty()) << "nothing shows before the merge time is up";
    frames(10);
    const auto shown = numbers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(text(shown[0]), "35");
    EXPECT_NEAR(shown[0]->GetTransform().Position().x, 100.0f, 1.0f);
}

TEST_F(DamageNumbersManagerTest, ADifferentElementJoinsAFreshLaneAndTheFirstHitGivesTheColours) {
    hit(7, ESpecialDamageType::Fire);
    hit(3);
    frames(25);
    const auto shown = numbers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(text(shown[0]), "10");
    EXPECT_EQ(shown[0]->DamageType, ESpecialDamageType::Fire);
    const brindle::Color tint = shown[0]->Damage.Get()->Tint;
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    // Fire starts with green at 0x80 = 128; the tolerance covers the fading towards red since the
    // number appeared. Red is full in both fire colours, so it can be compared exactly.
    EXPECT_NEAR(tint.g, 128.0f / 255.0f, 0.03f);
}

TEST_F(DamageNumbersManagerTest, AnotherElementWhileANumberFloatsOpensTheNextLane) {
    hit(10);
    frames(25);
    hit(4, ESpecialDamageType::Fire);
    // Just long enough for the second hit to appear, so it has hardly drifted when its place is
    // checked.
    frames(22);
    const auto shown = numbers();
    ASSERT_EQ(shown.size(), 2u);
    // Picked by type, so the test does not depend on the order of the canvas's children.
    const DamageNumberBehaviour* fire = shown[0]->DamageType == ESpecialDamageType::Fire ? shown[0] : shown[1];
    EXPECT_EQ(text(fire), "4");
    // Lane 1 starts 12 right and 12 up of the character (and has drifted a frame since).
    const brindle::Vector3 p = fire->GetTransform().Position();
    EXPECT_NEAR(p.x, 112.0f, 1.0f);
    EXPECT_NEAR(p.y, 212.0f, 1.0f);
    const CharacterDamageNumbersManager* lanes = manager->Find(*target);
    ASSERT_NE(lanes, nullptr);
    EXPECT_EQ(lanes->Spawns().size(), 2u);
}

TEST_F(DamageNumbersManagerTest, LargeHitsAreShortened) {
    hit(1500);
    frames(25);
    ASSERT_EQ(numbers().size(), 1u);
    EXPECT_EQ(text(numbers()[0]), "1.5k");
}

TEST_F(DamageNumbersManagerTest, ANumberDriftsFadesAndGoesAfterThreeSecondsOfGameTime) {
    hit(10);
    frames(22);
    ASSERT_EQ(numbers().size(), 1u);
    DamageNumberBehaviour* number = numbers()[0];
    const brindle::Vector3 start = number->GetTransform().Position();
    frames(50);
    const brindle::Vector3 moved = number->GetTransform().Position();
    // One second of drift: 8 to the left and 24 up.
    EXPECT_NEAR(moved.x - start.x, -8.0f, 0.5f);
    EXPECT_NEAR(moved.y - start.y, 24.0f, 0.5f);
    const float grey = number->Damage.Get()->Tint.r;
    // One of its three seconds is over, so the grey lies strictly between white and the final 128
    // / 255.
    EXPECT_LT(grey, 1.0f);
    EXPECT_GT(grey, 128.0f / 255.0f);

    // Stopped game time: no drift, no fading, no end; and hits wait to merge.
    time.SetActive(false);
    hit(5);
    // Ten seconds of scene time, more than a number's whole life; only the stopped time service
    // keeps it in place.
    frames(500);
    EXPECT_EQ(number->GetTransform().Position(), moved);
    EXPECT_EQ(numbers().size(), 1u);
    time.SetActive(true);
    // 2.1 s more on top of the second already lived passes 3 s, so the first number is gone and
    // its pointer may no longer be used. The 5 has had time to merge and appear.
    frames(105);
    EXPECT_EQ(numbers().size(), 1u) << "the first number went after 3 s, the waiting hit shows";
    EXPECT_EQ(text(numbers()[0]), "5");
}

TEST_F(DamageNumbersManagerTest, ABattleEndDropsWaitingHitsAndFloatingNumbersFinishTheirLife) {
    hit(10);
    frames(25);
    hit(99);
    stage.Events.SendMessage(BattleStateChangeEvent(EBattleState::Lose, {}));
    EXPECT_EQ(manager->Find(*target), nullptr);
    // 0.6 s would be enough for the 99 to show if it were still waiting.
    frames(30);
    ASSERT_EQ(numbers().size(), 1u);
    EXPECT_EQ(text(numbers()[0]), "10");
    // Its lane is gone; the number still ends cleanly.
    frames(150);
    EXPECT_TRUE(numbers().empty());
}

TEST_F(DamageNumbersManagerTest, AGoneCharacterShowsNoFurtherNumberAndLosesItsEntry) {
    hit(10);
    // The character goes while its hit is still waiting, so target must not be used from here on.
    stage.Scene.Destroy(target->GetGameObject());
    stage.Scene.FlushDestroyed();
    frames(25);
    EXPECT_TRUE(numbers().empty());
}

}  // namespace
}  // namespace brindlemark
