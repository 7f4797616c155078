/*
 * Follows single walkers through their actions by watching which animator state they show and for
 * how long. The fixture builds a town without inhabitants of its own, walker() creates one walker
 * and starts its first action, and run() ticks the scene while recording a timeline of states. The
 * tests compare that timeline with the steps they scripted, and also check the action limit,
 * unreachable targets and stopped game time.
 */
#include "progression/town/town_character_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "progression/town/city_manager.hpp"
#include "progression/town/town_character_state_machine.hpp"
#include "tests/progression/town/town_stage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

// `setup` picks the animation variant counted from 0, so Special with 1 shows "Special2" and Idle
// with 0 shows "Idle1". Of the steps built in these tests, only Point steps name a target.
TownCharacterActionStep step(EActionType type, int setup, int count, std::string target = {}) {
    TownCharacterActionStep s;
    s.Type = type;
    s.AnimationSetup = setup;
    s.Count = count;
    s.Target = std::move(target);
    return s;
}

// A walker with one action in a town of one place, "Well", at x = 300; its life as a list of (animator state,
// seconds in it), in order.
class TownCharacterBehaviourTest : public ::testing::Test {
protected:
    TownCharacterBehaviourTest() {
        brindle::GameObject& places = town.stage.Scene.CreateGameObject("SpecialPlaces");
        town.stage.Scene.CreateGameObject("Well", &places).GetTransform().SetPosition({300, 0, 0});
        // At x = 20000 this place lies beyond the 10000 up to which StraightPaths finds a way, so
        // it can be named but not reached.
        town.stage.Scene.CreateGameObject("Far", &places).GetTransform().SetPosition({20000, 0, 0});
        brindle::GameObject& cityObject = town.stage.Scene.CreateUnderConstruction("City", nullptr);
        city = &cityObject.AddComponent<CityManager>();
        // With both counts at 0 the city makes nobody itself and only supplies places. They were
        // created above, before it comes to life.
        city->COUNT_C = 0;
        city->COUNT_A = 0;
        city->SpecialPlaces = &places;
        town.stage.Scene.BringToLife(cityObject);
        town.tick();
    }

    TownCharacterBehaviour& walker(const std::vector<TownCharacterActionStep>& steps, int limit) {
        TownCharacterModel model;
        model.Kind = "walker";
        model.Limit = limit;
        // A single action means that whichever one the walker picks next, the steps are the same
        // and the timeline is predictable.
        model.Actions = {TownCharacterAction{steps}};
        brindle::GameObject* object = town.factory.Create(FactoryDescriptionBuilder::Object(EFactoryType::Town)
                                                              .Template("walker")
                                                              .Model(model)
                                                              .PositionStyle(EPositionSettings::OverrideWorldPosition)
                                                              .AtPosition({0, 0, 0})
                                                              .Build());
        auto* behaviour = object->GetComponent<TownCharacterBehaviour>();
        // These walkers come straight from the factory and not from the city, so the test itself
        // hands them the city and starts them.
        behaviour->StartAction(*city);
        return *behaviour;
    }
    // Runs for a while and writes down each animator state the walker goes through with its time in it.
    std::vector<std::pair<std::string, float>> run(TownCharacterBehaviour& w, float seconds) {
        std::vector<std::pair<std::string, float>> states;
        const brindle::Animator* animator = w.GetGameObject().GetComponent<brindle::Animator>();
        // Seconds become whole frames by truncation, so 15 s at 0.02 s a frame is about 750 ticks.
        for (int i = 0; i < static_cast<int>(seconds / testing::TownStage::FRAME); ++i) {
            town.tick();
            const std::string now(animator->CurrentStateName());
            // The state is read after each tick and credited with the whole frame. A new entry
            // opens only on a change, so a state that returns later gets a second entry.
            if (states.empty() || states.back().first != now) states.emplace_back(now, 0.0f);
            states.back().second += testing::TownStage::FRAME;
        }
        // A step writes its variant before its state starts, so the old state may show in the new variant for a
        // frame; such passing frames are not counted.
        std::erase_if(states, [](const auto& state) { return state.second < 0.05f; });
        // Dropping an entry can leave the same state on both sides of the gap, and those are
        // joined here: Idle2 0.48, Idle1 0.02, Idle2 0.50 becomes one Idle2 of 0.98. The `i--` in
        // the erase makes the loop look at the same index again, where the following entry has
        // moved in.
        for (size_t i = 1; i < states.size(); ++i)
            if (states[i].first == states[i - 1].first) {
                states[i - 1].second += states[i].second;
                states.erase(states.begin() + static_cast<long>(i--));
            }
        return states;
    }

    testing::TownStage town;
    CityManager* city = nullptr;
};

TEST_F(TownCharacterBehaviourTest, AnActionWalksToItsPlaceThenPlaysItsLoops) {
    TownCharacterBehaviour& w = walker(
        {step(EActionType::Point, 0, 0, "Well"), step(EActionType::Special, 1, 3), step(EActionType::Idle, 0, 2)}, 1);
    auto states = run(w, 15.0f);
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[0].first, "Walk");
    EXPECT_NEAR(w.GetTransform().Position().x, 300.0f, 8.0f);
    EXPECT_EQ(states[1].first, "Special2");
    EXPECT_NEAR(states[1].second, 3 * 0.5f, 0.1f) << "three loops of a half-second clip";
    EXPECT_EQ(states[2].first, "Idle1");
    EXPECT_EQ(w.ActionsCount(), 1);
    EXPECT_EQ(w.State(), TownCharacterStateMachine::IDLE) << "its one action done, it idles for good";
    EXPECT_FALSE(w.CurrentAction());
}

TEST_F(TownCharacterBehaviourTest, TwoIdleLoopsEndTheActionAndANewOneStarts) {
    // One action lasts 2 * 0.5 s of idling plus one 0.5 s loop, 1.5 s in all. Three of them take
    // 4.5 s, so the 6 s run reaches the limit of 3.
    TownCharacterBehaviour& w = walker({step(EActionType::Idle, 1, 2), step(EActionType::Special, 0, 0)}, 3);
    auto states = run(w, 6.0f);
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[0].first, "Idle2");
    EXPECT_NEAR(states[0].second, 2 * 0.5f, 0.1f);
    EXPECT_EQ(states[1].first, "Special1");
    EXPECT_NEAR(states[1].second, 0.5f, 0.1f) << "a count of 0 plays one loop";
    EXPECT_EQ(states[2].first, "Idle2") << "the next action";
    EXPECT_EQ(w.ActionsCount(), 3);
}

TEST_F(TownCharacterBehaviourTest, AWalkerWithoutActionsLeftOrWayGoesOn) {
    TownCharacterBehaviour& idle = walker({step(EActionType::Special, 0, 1)}, 0);
    town.tick(100);
    EXPECT_EQ(idle.ActionsCount(), 0) << "a limit of 0 idles from the start";
    EXPECT_EQ(idle.State(), TownCharacterStateMachine::IDLE);

    // The first step finds no way: the walker passes on to the next.
    TownCharacterBehaviour& lost = walker({step(EActionType::Point, 0, 0, "Far"), step(EActionType::Special, 1, 1)}, 1);
    // Two seconds leave ample room for the one half-second loop. The test asks only whether
    // "Special2" appeared, not at which position.
    const auto states = run(lost, 2.0f);
    bool special = false;
    for (const auto& [name, seconds] : states) special = special || name == "Special2";
    EXPECT_TRUE(special);
    EXPECT_EQ(lost.ActionsCount(), 1);
}

TEST_F(TownCharacterBehaviourTest, WalkersStandStillWhileGameTimeIsStopped) {
    TownCharacterBehaviour& w = walker({step(EActionType::Point, 0, 0, "Well")}, 1);
    town.tick(10);
    const float x = w.GetTransform().Position().x;
    // The scene keeps ticking for 50 frames, so it is the stopped game time and not a lack of
    // frames that holds the walker.
    town.time.SetActive(false);
    town.tick(50);
    // Exact equality is intended, as the position must not be touched at all. The later comparison
    // shows that the walk resumes from here.
    EXPECT_EQ(w.GetTransform().Position().x, x);
    town.time.SetActive(true);
    town.tick(10);
    EXPECT_GT(w.GetTransform().Position().x, x);
}

}  // namespace
}  // namespace brindlemark
