/*
 * Pins in which frame a routine's steps run and what ends a routine. The fixture keeps one scene
 * with one host component; tests start coroutine lambdas on the host, tick the scene and compare
 * the frames or step counts the bodies noted. StartRoutine runs a body up to its first wait and
 * later steps run inside scene ticks, so the expected counts include that first step. The lambdas
 * and the variables they capture by reference must outlive the suspended routines.
 */
#include "engine/time/routine.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Ticks until the frame count reaches frames, recording in which frame each step ran.
    void tickFrames(int frames, float dt = 0.02f) {
        // Advances by this many further frames: tickFrames(1) and then tickFrames(15) end in frame
        // 16.
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
    }
    int frame() const { return static_cast<int>(scene.GetTime().FrameCount()); }

    // The scene comes first because go and host are references made from it, and members are
    // initialised in declaration order.
    Scene scene;
    GameObject& go = scene.CreateGameObject("Host");
    Host& host = go.AddComponent<Host>();
    std::vector<std::string> log;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndGameSecondsCountFromTheNextFrame) {
    auto body = [this]() -> Routine {
        log.push_back("start@" + std::to_string(frame()));
        co_await WaitSeconds(0.3f);
        log.push_back("after@" + std::to_string(frame()));
    };
    tickFrames(1);
    RoutineHandle h = host.StartRoutine(body());
    EXPECT_EQ(log, std::vector<std::string>{"start@1"});
    EXPECT_TRUE(host.IsRoutineRunning(h));
    tickFrames(15);
    EXPECT_EQ(log.back(), "after@16") << "0.3 s at 0.02 s a frame is 15 frames";
    EXPECT_FALSE(host.IsRoutineRunning(h));
}

TEST_F(RoutineTest, GameTimeWaitsHoldUnderScaleZeroRealTimeWaitsDoNot) {
    // Coroutine lambdas are named so that their captures outlive the routines.
    bool game = false, real = false;
    auto onGameTime = [&]() -> Routine {
        co_await WaitSeconds(0.1f);
        game = true;
    };
    auto onRealTime = [&]() -> Routine {
        co_await WaitRealSeconds(0.1f);
        real = true;
    };
    host.StartRoutine(onGameTime());
    host.StartRoutine(onRealTime());
    // Real time goes on at scale 0: 20 frames of 0.02 s are 0.4 s, past the 0.1 s wait, while the
    // game clock gains nothing.
    scene.GetTime().SetTimeScale(0);
    tickFrames(20);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    scene.GetTime().SetTimeScale(1);
    tickFrames(5);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, FramesEndOfFrameConditionsAndNestedRoutines) {
    bool flag = false;
    auto inner = [this]() -> Routine {
        log.push_back("inner@" + std::to_string(frame()));
        co_await WaitNextFrame();
        log.push_back("inner-done@" + std::to_string(frame()));
    };
    auto outer = [&]() -> Routine {
        co_await WaitNextFrame();
        log.push_back("next@" + std::to_string(frame()));
        co_await WaitEndOfFrame();
        log.push_back("eof@" + std::to_string(frame()));
        // The flag is set after frame 3, so the condition first holds in frame 4. inner then
        // starts in that same frame, and its one-frame wait brings both routines to frame 5.
        co_await WaitUntil([&] { return flag; });
        log.push_back("until@" + std::to_string(frame()));
        co_await inner();
        log.push_back("outer@" + std::to_string(frame()));
        co_await WaitUntil([] { return true; });  // already true: no wait
        log.push_back("done@" + std::to_string(frame()));
    };
    host.StartRoutine(outer());
    tickFrames(3);
    flag = true;
    tickFrames(3);
    EXPECT_EQ(log,
              (std::vector<std::string>{"next@1", "eof@1", "until@4", "inner@4", "inner-done@5", "outer@5", "done@5"}));
}

TEST_F(RoutineTest, EndsWithItsOwnerAndNeverResumesOnADestroyedOne) {
    int steps = 0;
    auto ticker = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await WaitNextFrame();
        }
    };
    // Another component destroys the host during the frame, before routines resume.
    class Killer : public Component {
    public:
        Ref<GameObject> victim;

    protected:
        void Update() override {
            // The killer goes on updating after its victim is gone, so the reference is looked up
            // and checked in each frame.
            if (GameObject* go = victim.Get()) go->Destroy();
        }
    };
    host.StartRoutine(ticker());
    tickFrames(2);
    EXPECT_EQ(steps, 3);
    scene.CreateGameObject("K").AddComponent<Killer>().victim = go;
    tickFrames(3);  // the killer starts in frame 3 and destroys the host before routines resume
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesDisablingDoesNot) {
    int steps = 0;
    auto ticker = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await WaitNextFrame();
        }
    };
    host.StartRoutine(ticker());
    host.SetEnabled(false);
    tickFrames(1);
    EXPECT_EQ(steps, 2);
    go.SetActive(false);
    tickFrames(2);
    EXPECT_EQ(steps, 2);
    LogCapture capture;
    // On an inactive object the body is not even begun: the handle is invalid and steps stays at
    // 2.
    EXPECT_FALSE(host.StartRoutine(ticker()).Valid());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, StopFromInsideAndStopAll) {
    // Filled in after the first step has run; stopsItself reads it by reference in frame 2, when
    // it is set.
    RoutineHandle self;
    int a = 0, b = 0;
    auto stopsItself = [&]() -> Routine {
        for (;;) {
            ++a;
            co_await WaitNextFrame();
            if (a == 2) host.StopRoutine(self);  // the step goes on to its next wait, then never resumes
        }
    };
    auto counter = [&]() -> Routine {
        for (;;) {
            ++b;
            co_await WaitSeconds(0.02f);
        }
    };
    self = host.StartRoutine(stopsItself());
    host.StartRoutine(counter());
    tickFrames(3);
    // a is 1 at the start, 2 after frame 1 and 3 after frame 2, whose step stops the routine but
    // still runs on to its wait. b gains one in each of the three frames.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    host.StopAllRoutines();
    tickFrames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnErrorLine) {
    LogCapture capture;
    bool after = false;
    auto failing = []() -> Routine {
        co_await WaitNextFrame();
        throw std::runtime_error("boom");
    };
    auto outer = [&]() -> Routine {
        // The inner exception ends the waiting outer routine too, so the line after this wait is
        // not reached and nothing stays in the scheduler.
        co_await failing();
        after = true;
    };
    host.StartRoutine(outer());
    tickFrames(2);
    EXPECT_FALSE(after);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

}  // namespace
}  // namespace brindle
