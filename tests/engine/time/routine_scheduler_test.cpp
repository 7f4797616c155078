#include "engine/time/routine_scheduler.hpp"

#include "engine/scene/scene.hpp"
#include "engine/time/routine.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace brindle {
namespace {

class Overlay : public Component {};

// A retry that waits on real time, as the network-wait overlay's does.
Routine retryAfter(float seconds, int* fired) {
    for (;;) {
        co_await WaitRealSeconds(seconds);
        ++*fired;
    }
}

TEST(RoutineSchedulerTest, ASceneRoutineRetriesOnRealTimeWhileItsScreenIsHidden) {
    Scene scene;
    GameObject& screen = scene.CreateGameObject("NetworkWait");
    Overlay& overlay = screen.AddComponent<Overlay>();
    int sceneRetries = 0, ownRetries = 0;
    const RoutineHandle retry = scene.StartRoutine(retryAfter(20.0f, &sceneRetries));
    overlay.StartRoutine(retryAfter(20.0f, &ownRetries));
    screen.SetActive(false);  // a component's routines end with its object's activity
    scene.GetTime().SetTimeScale(0.0f);

    for (int i = 0; i < 999; ++i) scene.Tick(0.02f);
    EXPECT_EQ(sceneRetries, 0);
    scene.Tick(0.02f);  // 20 s of real time
    EXPECT_EQ(sceneRetries, 1);
    EXPECT_EQ(ownRetries, 0);

    screen.Destroy();
    for (int i = 0; i < 1000; ++i) scene.Tick(0.02f);
    EXPECT_EQ(sceneRetries, 2);  // it belongs to the scene, not to the screen

    scene.StopRoutine(retry);
    EXPECT_FALSE(scene.Routines().IsRunning(retry));
    for (int i = 0; i < 1000; ++i) scene.Tick(0.02f);
    EXPECT_EQ(sceneRetries, 2);
}

TEST(RoutineSchedulerTest, SceneRoutinesEndWithTheSceneAndComponentStopsDoNotReachThem) {
    int fired = 0;
    auto scene = std::make_unique<Scene>();
    Overlay& other = scene->CreateGameObject("Other").AddComponent<Overlay>();
    const RoutineHandle retry = scene->StartRoutine(retryAfter(1.0f, &fired));
    other.StopRoutine(retry);
    other.StopAllRoutines();
    EXPECT_TRUE(scene->Routines().IsRunning(retry));
    scene.reset();  // a suspended routine is freed with its scene
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace brindle
