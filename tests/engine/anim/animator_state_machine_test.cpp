/*
 * Drives an AnimatorStateMachine by hand, with no scene or components, mostly against the
 * two-layer controller held below as JSON. The tests set parameters or call Play, advance with
 * Update in seconds, then read state, normalised time, pose or queued events. Normalised time
 * counts clip lengths, so 1.5 is half-way through the second loop. An Update that takes a
 * transition leaves the new state at time 0, which is why several tests spend one short Update on
 * entering a state and measure from the next.
 */
#include "engine/anim/animator_state_machine.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

using Json = nlohmann::ordered_json;

// Walk: 4 frames at 8 per second (0.5 s, looping). Attack: 2 frames at 4 per second (0.5 s, once).
const char* const CONTROLLER = R"({
  "parameters": [
    {"name": "State", "type": "int"},
    {"name": "HideState", "type": "int"},
    {"name": "WithBox", "type": "bool"},
    {"name": "Blink", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base", "default": "Idle",
     "states": [
       {"name": "Idle", "frames": ["i0", "i1"], "frameRate": 4},
       {"name": "Walk", "frames": ["w0", "w1", "w2", "w3"], "frameRate": 8,
        "events": [{"time": 0, "function": "StepStart"}, {"time": 0.5, "function": "Step", "string": "left"}]},
       {"name": "Attack", "frames": ["a0", "a1"], "frameRate": 4, "loop": false,
        "events": [{"time": 0.75, "function": "Hit"}]},
       {"name": "Ready", "frames": ["r0"], "frameRate": 1},
       {"name": "Blick", "length": 1, "alpha": {"keys": [[0, 1], [0.5, 0], [1, 1]], "interpolation": "linear"}}
     ],
     "transitions": [
       {"to": "Idle", "conditions": [["State", "==", 0]]},
       {"to": "Walk", "conditions": [["State", "==", 1]]},
       {"to": "Attack", "conditions": [["State", "==", 2]]},
       {"to": "Ready", "conditions": [["State", "==", 8]]},
       {"to": "Blick", "conditions": [["Blink"]], "canTransitionToSelf": true}
     ]},
    {"name": "Box", "default": "Empty",
     "states": [
       {"name": "Empty"},
       {"name": "Hide", "frames": ["h0", "h1"], "frameRate": 4, "loop": false, "scaleX": {"keys": [[0, 1], [1, 2]], "interpolation": "linear"}}
     ],
     "transitions": [
       {"to": "Hide", "conditions": [["HideState", "==", 5], ["WithBox", "true"]]},
       {"from": "Hide", "to": "Empty", "exitTime": 1}
     ]}
  ]
})";

// GoogleTest builds a new fixture for each test, so parameters, clip times and queued events do
// not leak from one test to another.
class AnimatorStateMachineTest : public ::testing::Test {
protected:
    // The second argument names the controller in log messages; the test of refused Play calls
    // looks for it there.
    AnimatorStateMachineTest()
        : machine(AnimatorController::FromJson(Json::parse(CONTROLLER), "Animations/Test.json")) {}

    // Empties the queue as it reads, so the names returned are those gathered since the last call.
    std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const AnimationEventDef& e : machine.TakeEvents()) names.push_back(e.function);
        return names;
    }

    AnimatorStateMachine machine;
};

TEST_F(AnimatorStateMachineTest, NormalisedTimeCountsLoopsAndPicksFrames) {
    machine.SetInteger("State", 1);  // keeps the from-any-state transitions on Walk
    ASSERT_TRUE(machine.Play("Walk"));
    struct Step {
        float dt;
        float time;
        int frame;
    };
    // 0.5 s per loop of 4 frames.
    const Step steps[] = {
        {0.0625f, 0.125f, 0}, {0.0625f, 0.25f, 1}, {0.25f, 0.75f, 3}, {0.25f, 1.25f, 1}, {0.625f, 2.5f, 2}};
    // The frame is the fraction of the time multiplied by the frame count, rounded down: 1.25
    // leaves 0.25, times 4 is frame 1; 2.5 leaves 0.5, which is frame 2.
    for (const Step& s : steps) {
        machine.Update(s.dt);
        EXPECT_NEAR(machine.NormalisedTime(), s.time, 1e-5f);
        EXPECT_EQ(machine.CurrentFrame(), s.frame) << s.time;
    }
    EXPECT_EQ(machine.Pose().sprite, "w2");
    EXPECT_EQ(machine.CurrentStateName(), "Walk");
}

TEST_F(AnimatorStateMachineTest, AClipThatDoesNotLoopHoldsItsLastFrameWhileItsTimeGrows) {
    machine.SetInteger("State", 2);
    machine.Update(0.01f);  // Idle -> Attack
    ASSERT_TRUE(machine.IsCurrentState("Attack"));
    EXPECT_EQ(machine.NormalisedTime(), 0.0f);
    // 0.75 s of a 0.5 s clip is 1.5, so the time passes 1 while the sprite stays on a1.
    machine.Update(0.75f);
    EXPECT_NEAR(machine.NormalisedTime(), 1.5f, 1e-5f);
    EXPECT_EQ(machine.Pose().sprite, "a1");
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Hit"});
    // Goes from 1.5 to 3.5; in a looping clip that would pass the event again at 1.75 and 2.75.
    machine.Update(1.0f);
    EXPECT_TRUE(eventNames().empty());  // a clip that does not loop fires its events once
}

TEST_F(AnimatorStateMachineTest, TransitionsFollowParametersAndNeverRestartFromAnyStateByDefault) {
    machine.SetInteger("State", 1);
    machine.Update(0.1f);
    EXPECT_TRUE(machine.IsCurrentState("Walk"));
    machine.Update(0.1f);
    // 0.1 s of a 0.5 s clip is 0.2; a restart on this update would have given 0.
    EXPECT_NEAR(machine.NormalisedTime(), 0.2f, 1e-5f);  // State still 1: no restart
    machine.SetInteger("State", 8);
    machine.Update(0.1f);
    EXPECT_TRUE(machine.IsCurrentState("Ready"));
    // A value that no condition matches leaves the current state alone; there is no fall back to
    // the default state.
    machine.SetInteger("State", 7);  // no transition for 7
    machine.Update(0.1f);
    EXPECT_TRUE(machine.IsCurrentState("Ready"));
}

TEST_F(AnimatorStateMachineTest, TriggersFireOnceAndMayRestartTheirStateWhenAllowed) {
    machine.SetInteger("State", 7);  // no state for 7: nothing leads out of Blick
    machine.SetTrigger("Blink");
    machine.Update(0.25f);
    ASSERT_TRUE(machine.IsCurrentState("Blick"));
    EXPECT_FALSE(machine.GetBool("Blink"));  // consumed
    // Blick lasts 1 s and its alpha runs from 1 at time 0 to 0 at 0.5, so at 0.25 it is half.
    machine.Update(0.25f);
    EXPECT_NEAR(machine.NormalisedTime(), 0.25f, 1e-5f);
    EXPECT_NEAR(*machine.Pose().alpha, 0.5f, 1e-5f);
    EXPECT_EQ(machine.Pose().sprite, "");  // Blick shows no frames
    // The transition to Blick sets canTransitionToSelf; without it the state would run on, as Walk
    // does while State stays 1.
    machine.SetTrigger("Blink");
    machine.Update(0.1f);
    EXPECT_EQ(machine.NormalisedTime(), 0.0f);  // restarted
}

// The local machine hides the fixture's. Its clips last 1 s, so seconds and normalised time are
// the same number here.
TEST_F(AnimatorStateMachineTest, ExitTimesBelowOneComeEachLoopAndAboveOneAfterThatManyLoops) {
    // A leaves for B half-way through any loop; B leaves for A after two loops. Both last 1 s.
    AnimatorStateMachine machine(AnimatorController::FromJson(Json::parse(R"({"layers": [{"name": "L",
        "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
        "transitions": [{"from": "A", "to": "B", "exitTime": 0.5}, {"from": "B", "to": "A", "exitTime": 2}]}]})"),
                                                              "exit.json"));
    struct Step {
        float dt;
        const char* state;
    };
    // A reaches 0.4, then 0.6, past 0.5, so B starts at 0. B reaches 1.9, then 2.1, past 2, so A
    // starts again.
    const Step steps[] = {{0.4f, "A"}, {0.2f, "B"}, {1.9f, "B"}, {0.2f, "A"}};
    for (const Step& s : steps) {
        machine.Update(s.dt);
        EXPECT_TRUE(machine.IsCurrentState(s.state)) << s.state;
    }
    // Jumping past this loop's exit point waits for the next loop's.
    machine.Play("A", 0, 0.7f);
    // From 0.7 the times are 0.9, 1.4 and 1.6. The exit point at 0.5 is already behind, so 1.5 is
    // the first one crossed.
    const Step later[] = {{0.2f, "A"}, {0.5f, "A"}, {0.2f, "B"}};
    for (const Step& s : later) {
        machine.Update(s.dt);
        EXPECT_TRUE(machine.IsCurrentState(s.state)) << machine.NormalisedTime();
    }
}

TEST_F(AnimatorStateMachineTest, EventsFireEachLoopAndAtTheStartOfAState) {
    machine.SetInteger("State", 1);
    machine.Update(0.01f);  // into Walk at 0
    EXPECT_EQ(eventNames(), std::vector<std::string>{"StepStart"});
    machine.Update(0.25f);  // 0.5
    const auto events = machine.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].function, "Step");
    EXPECT_EQ(events[0].stringParameter, "left");
    machine.Update(0.5f);  // 1.5: the next loop's start and middle
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"StepStart", "Step"}));
    // From 1.5, 10 s add 20 loops and end at 21.5. Each loop gives two events, 40 in all,
    // beginning with StepStart at time 2.
    machine.Update(10.0f);  // a long frame fires each loop, in order
    const auto many = eventNames();
    EXPECT_EQ(many.size(), 40u);
    EXPECT_EQ(many.front(), "StepStart");

    machine.Play("Walk", 0, 0.5f);
    machine.Update(0.001f);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Step"});  // Play at an event's time fires it
}

TEST_F(AnimatorStateMachineTest, PlayJumpsOrKeepsTimeAndRefusesUnknownStates) {
    LogCapture log;
    // Play does not change parameters. With State left at 0, the transition to Idle would take
    // over on the next Update.
    machine.SetInteger("State", 1);
    machine.Play("Walk", 0, 0.25f);
    EXPECT_EQ(machine.NormalisedTime(), 0.25f);
    // 0.125 s is a quarter of the loop, so the time goes from 0.25 to 0.5.
    machine.Update(0.125f);
    machine.Play("Walk");
    EXPECT_NEAR(machine.NormalisedTime(), 0.5f, 1e-5f);  // already current: keeps its time
    machine.Play("Walk", 0, 0.0f);
    EXPECT_EQ(machine.NormalisedTime(), 0.0f);
    EXPECT_TRUE(machine.Play("Hide", -1, 0.5f));  // -1: the first layer holding it
    EXPECT_TRUE(machine.IsCurrentState("Hide", 1));
    EXPECT_FALSE(machine.Play("Run"));
    // CONTROLLER has layers 0 and 1, so 3 is out of range. Both refused calls leave Walk running.
    EXPECT_FALSE(machine.Play("Walk", 3));
    EXPECT_TRUE(machine.IsCurrentState("Walk"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animations/Test.json' has no state 'Run'"));
}

TEST_F(AnimatorStateMachineTest, HigherLayersOverrideOnlyWhatTheirClipAnimates) {
    machine.SetInteger("State", 1);
    machine.Update(0.01f);
    EXPECT_EQ(machine.Pose().sprite, "w0");
    // An unset optional says that no layer animates the property, which differs from a scale of 1.
    EXPECT_FALSE(machine.Pose().scaleX.has_value());

    machine.SetInteger("HideState", 5);
    machine.Update(0.01f);
    EXPECT_TRUE(machine.IsCurrentState("Empty", 1));  // WithBox is still false
    machine.SetBool("WithBox", true);
    machine.Update(0.01f);
    ASSERT_TRUE(machine.IsCurrentState("Hide", 1));
    // Hide lasts 0.5 s, so 0.375 s is 0.75 of it: frame 1 of 0 and 1, and a scale of 1 + 0.75 =
    // 1.75.
    machine.Update(0.375f);
    EXPECT_EQ(machine.Pose().sprite, "h1");
    EXPECT_NEAR(*machine.Pose().scaleX, 1.75f, 1e-5f);
    EXPECT_NEAR(machine.NormalisedTime(1), 0.75f, 1e-5f);
    machine.Update(0.125f);  // reaches 1: back to Empty, the base layer's frame shows again
    // HideState is still 5 and WithBox still true, so this looks straight after the update that
    // leaves Hide.
    EXPECT_TRUE(machine.IsCurrentState("Empty", 1));
    EXPECT_EQ(machine.Pose().sprite.substr(0, 1), "w");
}

TEST_F(AnimatorStateMachineTest, SpeedScalesTimeAndAStoppedClockFreezesEverything) {
    machine.SetInteger("State", 1);
    machine.Play("Walk", 0, 0.0f);
    machine.SetSpeed(0.5f);
    // 0.25 s at half speed is 0.125 s, a quarter of the 0.5 s clip.
    machine.Update(0.25f);
    EXPECT_NEAR(machine.NormalisedTime(), 0.25f, 1e-5f);
    // Drops the StepStart queued by starting at 0, so the later check sees what the zero update
    // adds.
    machine.TakeEvents();
    machine.SetInteger("State", 2);
    // State now asks for Attack, yet a step of zero must not take the transition either.
    machine.Update(0.0f);
    EXPECT_TRUE(machine.IsCurrentState("Walk"));
    EXPECT_NEAR(machine.NormalisedTime(), 0.25f, 1e-5f);
    EXPECT_TRUE(machine.TakeEvents().empty());
    // Negative speeds are clamped to 0, so a clip cannot run backwards.
    machine.SetSpeed(-1.0f);
    EXPECT_EQ(machine.Speed(), 0.0f);
}

TEST_F(AnimatorStateMachineTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    LogCapture log;
    machine.SetInteger("Special", 2);
    machine.SetInteger("Special", 3);
    // A setter of the wrong type must not convert: State stays 0 instead of becoming 1.
    machine.SetBool("State", true);
    EXPECT_EQ(machine.GetInteger("Special"), 0);
    EXPECT_EQ(machine.GetInteger("State"), 0);
    EXPECT_EQ(log.Count("has no parameter 'Special'"), 1);
    EXPECT_EQ(log.Count("parameter 'State' is int, not bool"), 1);
}

TEST_F(AnimatorStateMachineTest, SwappingTheControllerResetsParametersAndStates) {
    machine.SetInteger("State", 1);
    machine.Update(0.1f);
    // The JSON is the same but the controller is a new one, so nothing may carry over from the
    // old: neither State 1 nor Walk.
    machine.SetController(AnimatorController::FromJson(Json::parse(CONTROLLER), "Animations/Other.json"));
    EXPECT_EQ(machine.GetInteger("State"), 0);
    EXPECT_TRUE(machine.IsCurrentState("Idle"));
    EXPECT_EQ(machine.NormalisedTime(), 0.0f);

    // Without a controller the calls must still work: Play refuses, the state name is empty and
    // the pose sets nothing.
    AnimatorStateMachine empty;
    empty.Update(1.0f);
    EXPECT_FALSE(empty.Play("Idle"));
    EXPECT_EQ(empty.CurrentStateName(), "");
    EXPECT_EQ(empty.Pose(), AnimatorPose{});
}

}  // namespace
}  // namespace brindle
