/*
 * Checks the order of the phases within Scene::Tick by letting an engine system and a component
 * write into the same journal. Actor also starts a routine whose two waits resume at different
 * points of the frame, which places routines among the other phases. A second test makes sure that
 * a Tick called from inside a frame does not run.
 */
#include "engine/app/engine_system.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

using Journal = std::vector<std::string>;

class RecordingSystem : public EngineSystem {
public:
    explicit RecordingSystem(Journal& journal) : journal(journal) {}
    void BeginFrame(Scene&) override { journal.push_back("system.BeginFrame"); }
    // std::to_string prints six decimals, which is why the expected journal has 0.020000 for a
    // step of 0.02.
    void FixedStep(Scene&, float dt) override { journal.push_back("system.FixedStep " + std::to_string(dt)); }
    void Update(Scene&) override { journal.push_back("system.Update"); }
    void Render(Scene&) override { journal.push_back("system.Render"); }
    void EndFrame(Scene&) override { journal.push_back("system.EndFrame"); }

private:
    Journal& journal;
};

class Actor : public Component {
public:
    explicit Actor(Journal& journal) : journal(journal) {}

protected:
    void Start() override {
        journal.push_back("Start");
        StartRoutine(waits(journal));
    }
    void FixedUpdate() override { journal.push_back("FixedUpdate"); }
    void Update() override { journal.push_back("Update"); }
    void LateUpdate() override { journal.push_back("LateUpdate"); }
    void OnDestroy() override { journal.push_back("OnDestroy"); }

private:
    // Static, so the coroutine keeps no pointer to the Actor, only the journal reference, and the
    // test's journal outlives the scene.
    static Routine waits(Journal& journal) {
        co_await WaitNextFrame();
        journal.push_back("routine after Update");
        co_await WaitEndOfFrame();
        journal.push_back("routine at end of frame");
    }
    Journal& journal;
};

TEST(SceneFrameTest, RunsItsPhasesInTheDocumentedOrder) {
    Journal journal;
    // Journal and system are declared before the scene, so both still exist while the scene is
    // torn down.
    RecordingSystem system(journal);
    Scene scene;
    scene.AddSystem(system);
    GameObject& go = scene.CreateGameObject("Actor");
    go.AddComponent<Actor>(journal);
    // Each Tick of 0.02 s is exactly one fixed step. Start appears in the first frame only, and
    // the routine, which waits for the next frame, first writes in the second.
    scene.Tick(0.02f);
    scene.Tick(0.02f);
    EXPECT_EQ(journal, (Journal{"system.BeginFrame", "Start", "FixedUpdate", "system.FixedStep 0.020000", "Update",
                                "system.Update", "LateUpdate", "system.Render", "system.EndFrame",
                                // second frame
                                "system.BeginFrame", "FixedUpdate", "system.FixedStep 0.020000", "Update",
                                "routine after Update", "system.Update", "LateUpdate", "system.Render",
                                "routine at end of frame", "system.EndFrame"}));

    journal.clear();
    go.Destroy();
    scene.RemoveSystem(system);
    // The destroyed Actor gets no Update any more, only its OnDestroy.
    scene.Tick(0.01f);
    EXPECT_EQ(journal, Journal{"OnDestroy"}) << "a removed system is not called; no fixed step is due";
}

TEST(SceneFrameTest, TickInsideAFrameIsRefused) {
    class Reentrant : public Component {
    protected:
        // An accepted inner Tick would reach this Update again, and so on without end.
        void Update() override { GetScene().Tick(0.02f); }
    };
    Scene scene;
    scene.CreateGameObject("A").AddComponent<Reentrant>();
    LogCapture log;
    scene.Tick(0.02f);
    // A count of 1 shows that the refused call did not pass for a frame of its own.
    EXPECT_EQ(scene.GetTime().FrameCount(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inside a frame"));
}

}  // namespace
}  // namespace brindle
