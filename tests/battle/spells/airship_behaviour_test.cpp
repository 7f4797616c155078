/*
 * Flies one airship through its states, frame by frame, and checks its speed, the rhythm of its
 * launches and its way home. Move sends it to a point, arrival turns Movement into Shooting, and
 * there it launches bombs until GoBack sends it away. The tests see a launch only through
 * IsLaunchingBomb, so they compare its value before and after a tick.
 */
#include "battle/spells/airship_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "tests/support/battle_stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace brindlemark {
namespace {

using testing::BattleStage;

// The airship at (0, 300) with its committed picture and animations, without bombs to drop.
class AirshipBehaviourTest : public ::testing::Test {
protected:
    AirshipBehaviourTest() {
        brindle::GameObject& go = stage.scene.CreateGameObject("Airship");
        go.GetTransform().SetPosition({0.0f, 300.0f, 0.0f});
        brindle::GameObject& ship = stage.scene.CreateGameObject("Ship");
        ship.GetTransform().SetParent(&go.GetTransform(), false);
        ship.AddComponent<brindle::SpriteRenderer>();
        const std::filesystem::path path =
            std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets/Animations/Fx/Airship.json";
        std::ifstream in(path);
        auto& animator = ship.AddComponent<brindle::Animator>();
        // The parser throws on a file that could not be opened, so a missing animation fails the
        // test here and not later in the flight.
        animator.SetController(brindle::AnimatorController::FromJson(nlohmann::ordered_json::parse(in), path.string()));
        airship = &go.AddComponent<AirshipBehaviour>();
        airship->AirshipAnimator = &animator;
        airship->Inject(stage.time, stage.events, nullptr, nullptr);
        SpellModel spell;
        spell.Damage = 30.0f;
        airship->SetModel(spell);
    }

    float x() const { return airship->GetTransform().Position().x; }

    BattleStage stage;
    // The scene owns the airship; this pointer must not be used once the airship has been
    // destroyed.
    AirshipBehaviour* airship = nullptr;
};

TEST_F(AirshipBehaviourTest, ReachesFullSpeedInAFifthOfASecondAndSlowsDownOverItsTarget) {
    airship->Move({-500.0f, 300.0f, 0.0f});
    stage.tick(9);
    // Speed is a share of MOVE_SPEED that grows over ten ticks, so the ninth is the last one below
    // 1.
    EXPECT_LT(airship->Speed(), 1.0f);
    stage.tick();
    EXPECT_FLOAT_EQ(airship->Speed(), 1.0f);
    const float before = x();
    stage.tick();
    EXPECT_NEAR(before - x(), AirshipBehaviour::MOVE_SPEED * BattleStage::FRAME, 1e-3f);

    while (airship->State() == EAirshipState::Movement) stage.tick();
    EXPECT_EQ(airship->State(), EAirshipState::Shooting);
    EXPECT_NEAR(x(), -500.0f, AirshipBehaviour::ARRIVAL_DISTANCE);
    // Slowing down takes ten ticks as well, and the drift meanwhile must stay within the arrival
    // distance.
    stage.tick(9);
    EXPECT_GT(airship->Speed(), 0.0f);
    stage.tick();
    EXPECT_FLOAT_EQ(airship->Speed(), 0.0f);
    EXPECT_NEAR(x(), -500.0f, AirshipBehaviour::ARRIVAL_DISTANCE);
}

TEST_F(AirshipBehaviourTest, DropsABombEveryOneAndAHalfToFourSecondsAfterItsLaunchAnimation) {
    airship->Move({-20.0f, 300.0f, 0.0f});
    std::vector<float> prepared;
    std::vector<float> launched;
    bool launching = false;
    float clock = 0.0f;
    // Forty seconds with at most about four between launches leave room for the ten that are asked
    // for below.
    for (int i = 0; i < static_cast<int>(40.0f / BattleStage::FRAME); ++i) {
        stage.tick();
        clock += BattleStage::FRAME;
        // A launch begins when the flag rises and ends when it falls; the old value may be
        // replaced only after both checks.
        if (airship->IsLaunchingBomb() && !launching) prepared.push_back(clock);
        if (!airship->IsLaunchingBomb() && launching) launched.push_back(clock);
        launching = airship->IsLaunchingBomb();
        if (airship->LaunchCooldownLength()) {
            EXPECT_GE(*airship->LaunchCooldownLength(), AirshipBehaviour::LAUNCH_COOLDOWN_MIN);
            EXPECT_LE(*airship->LaunchCooldownLength(), AirshipBehaviour::LAUNCH_COOLDOWN_MAX);
        }
    }
    ASSERT_GE(prepared.size(), 10u);
    // The last launch may still be playing its animation when the loop ends.
    ASSERT_GE(launched.size(), prepared.size() - 1);
    for (size_t i = 0; i < launched.size(); ++i) {
        // The launch animation (0.5 s) plays out before the bomb goes.
        EXPECT_NEAR(launched[i] - prepared[i], 0.5f, 2.5f * BattleStage::FRAME) << i;
        if (i > 0) {
            // The pause runs from start to start, so the half second of animation is part of it
            // and not added to it.
            EXPECT_GE(prepared[i] - prepared[i - 1], 1.5f - BattleStage::FRAME) << i;
            EXPECT_LE(prepared[i] - prepared[i - 1], 4.0f + 2 * BattleStage::FRAME) << i;
        }
    }
}

TEST_F(AirshipBehaviourTest, StandsStillAndDropsNothingWhileGameTimeIsStopped) {
    airship->Move({-20.0f, 300.0f, 0.0f});
    stage.tick(30);
    ASSERT_EQ(airship->State(), EAirshipState::Shooting);
    stage.time.SetActive(false);
    const brindle::Vector3 at = airship->GetTransform().Position();
    // An unchanged length means that no new pause was chosen while time stood still.
    const std::optional<float> cooldown = airship->LaunchCooldownLength();
    bool launched = false;
    for (int i = 0; i < 300; ++i) {
        const bool before = airship->IsLaunchingBomb();
        stage.tick();
        // Only a launch that ends would drop a bomb; one that is merely held in its animation is
        // allowed.
        launched = launched || (before && !airship->IsLaunchingBomb());
    }
    EXPECT_EQ(airship->GetTransform().Position(), at);
    EXPECT_EQ(airship->LaunchCooldownLength(), cooldown);
    EXPECT_FALSE(launched);

    stage.time.SetActive(true);
    // Sent back, it flies to x = 0 and goes away there (without a pool: it is destroyed).
    const brindle::Ref<brindle::GameObject> ship = airship->GetGameObject().GetRef();
    airship->GoBack();
    EXPECT_EQ(airship->Destination(), (brindle::Vector3{0.0f, at.y, 0.0f}));
    // The reference turns empty when the object is destroyed, which ends the loop early; 100 ticks
    // are the limit.
    for (int i = 0; i < 100 && ship; ++i) stage.tick();
    EXPECT_FALSE(ship);
}

}  // namespace
}  // namespace brindlemark
