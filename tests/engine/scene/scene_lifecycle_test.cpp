/*
 * Checks which lifecycle calls a component gets, in which order and in which frame, while its
 * object is created, switched on and off, moved in the tree, destroyed or torn down with its
 * scene. Recorder writes each call to a journal and then runs a hook, through which a test creates
 * or destroys objects in the middle of a call. Between steps, take() hands over the entries so
 * far, so each comparison covers only what happened since the last one. The final tests cover
 * per-scene extensions and the splitting of game time into fixed steps.
 */
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brindle {
namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle call as "<label>.<call>"; hooks let a test act from inside a call.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDisable, onDestroy;
    // Off by default, as fixed steps do not fall evenly on frames: with steps of 0.02 s, a first
    // frame of 0.016 s has none, while a second brings the sum to 0.032 s and one step.
    bool recordFixedSteps = false;

protected:
    void Awake() override { note("Awake", onAwake); }
    void OnEnable() override { note("OnEnable", nullptr); }
    void Start() override { note("Start", onStart); }
    void FixedUpdate() override {
        if (recordFixedSteps) note("FixedUpdate", nullptr);
    }
    void Update() override { note("Update", onUpdate); }
    void LateUpdate() override { note("LateUpdate", nullptr); }
    void OnDisable() override { note("OnDisable", onDisable); }
    void OnDestroy() override { note("OnDestroy", onDestroy); }

private:
    void note(const char* call, const std::function<void(Recorder&)>& hook) {
        // The entry is written before the hook runs, so whatever the hook sets off stands after
        // the call that caused it.
        journal.push_back(label + "." + call);
        if (hook) hook(*this);
    }
    Journal& journal;
    std::string label;
};

class SceneLifecycleTest : public ::testing::Test {
protected:
    Recorder& add(GameObject& go, const std::string& label) { return go.AddComponent<Recorder>(journal, label); }
    Journal take() {
        Journal out;
        // Swapping empties the journal but keeps the same object, to which the recorders hold
        // references.
        out.swap(journal);
        return out;
    }
    Journal journal;  // before the scene: its teardown still writes here
    Scene scene;
};

TEST_F(SceneLifecycleTest, FullOrderOverTwoFramesAndDestruction) {
    GameObject& go = scene.CreateGameObject("A");
    add(go, "a").recordFixedSteps = true;
    // Both calls happen within AddComponent, before any frame; Start waits for the first Tick.
    EXPECT_EQ(take(), (Journal{"a.Awake", "a.OnEnable"}));

    scene.Tick(0.02f);
    EXPECT_EQ(take(), (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    scene.Tick(0.01f);  // half a fixed step: none this frame
    EXPECT_EQ(take(), (Journal{"a.Update", "a.LateUpdate"}));

    go.Destroy();
    // The reference may still be used here, because the object is removed only at the end of the
    // next Tick.
    EXPECT_TRUE(go.IsDestroyed());
    EXPECT_TRUE(take().empty()) << "OnDisable/OnDestroy wait for the end of the frame";
    scene.Tick(0.01f);
    EXPECT_EQ(take(), (Journal{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneLifecycleTest, ComponentDestroyedBeforeItsFirstFrameNeverStarts) {
    GameObject& go = scene.CreateGameObject("A");
    Recorder& doomed = add(go, "doomed");
    add(go, "kept");
    doomed.Destroy();
    take();
    scene.Tick(0.016f);
    // doomed was already awake and enabled when it was destroyed, so it still gets OnDisable and
    // OnDestroy at the end of the frame, though it never started.
    EXPECT_EQ(take(),
              (Journal{"kept.Start", "kept.Update", "kept.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_EQ(go.ComponentCount(), 1u);
}

TEST_F(SceneLifecycleTest, ObjectsCreatedDuringAFrameStartInTheNext) {
    GameObject& spawner = scene.CreateGameObject("Spawner");
    Recorder& r = add(spawner, "spawner");
    int spawned = 0;
    r.onUpdate = [&](Recorder&) {
        // The counter limits this to one child; otherwise the second frame would spawn another and
        // change its journal.
        if (spawned++ == 0) add(scene.CreateGameObject("Child"), "child");
    };
    r.onStart = [&](Recorder&) { add(scene.CreateGameObject("Early"), "early"); };
    take();
    scene.Tick(0.016f);
    // Both new objects wake at once inside the running frame, but neither starts or updates in it,
    // not even the one made while Start calls were under way.
    EXPECT_EQ(take(), (Journal{"spawner.Start", "early.Awake", "early.OnEnable", "spawner.Update", "child.Awake",
                               "child.OnEnable", "spawner.LateUpdate"}));
    scene.Tick(0.016f);
    // The waiting Start calls come before the first Update, in the order of creation.
    EXPECT_EQ(take(), (Journal{"early.Start", "child.Start", "spawner.Update", "early.Update", "child.Update",
                               "spawner.LateUpdate", "early.LateUpdate", "child.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, DeactivationRunsThroughTheHierarchy) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent);
    add(parent, "p");
    add(child, "c");
    scene.Tick(0.016f);
    take();

    // Only the parent's own flag changes. The child keeps ActiveSelf and is inactive through its
    // parent alone.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(take(), (Journal{"p.OnDisable", "c.OnDisable"}));
    scene.Tick(0.016f);
    EXPECT_TRUE(take().empty()) << "no calls while inactive";

    // The child is already inactive through its parent, so clearing its own flag causes no call.
    // It does keep the child off when the parent returns, until the child itself is switched on.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(take(), (Journal{"p.OnEnable"}));
    child.SetActive(true);
    EXPECT_EQ(take(), (Journal{"c.OnEnable"}));
    scene.Tick(0.016f);
    EXPECT_EQ(take(), (Journal{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"})) << "Start runs once";
}

TEST_F(SceneLifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject& go = scene.CreateGameObject("A");
    go.SetActive(false);
    Recorder& r = add(go, "a");
    r.SetEnabled(false);
    EXPECT_TRUE(take().empty());
    go.SetActive(true);
    EXPECT_EQ(take(), (Journal{"a.Awake"})) << "Awake runs for a disabled component, OnEnable does not";
    scene.Tick(0.016f);
    EXPECT_TRUE(take().empty());
    // Awake has already run, so enabling brings OnEnable at once and Start in the next frame.
    r.SetEnabled(true);
    scene.Tick(0.016f);
    EXPECT_EQ(take(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    GameObject& hidden = scene.CreateGameObject("Hidden");
    hidden.SetActive(false);
    GameObject& go = scene.CreateGameObject("A");
    add(go, "a");
    take();
    // Moving under an inactive object has the same effect as being switched off, and moving back
    // to the root undoes it.
    go.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_FALSE(go.ActiveInHierarchy());
    EXPECT_EQ(take(), (Journal{"a.OnDisable"}));
    go.GetTransform().SetParent(nullptr);
    EXPECT_EQ(take(), (Journal{"a.OnEnable"}));
}

TEST_F(SceneLifecycleTest, DestroyingAParentFinalisesItsChildrenAndWhatTheirCallsDestroy) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent);
    GameObject& other = scene.CreateGameObject("Other");
    add(parent, "p");
    // Runs while the end of the frame is already finalising objects. The object destroyed here
    // must be finalised in that same Tick, not one frame later.
    add(child, "c").onDestroy = [&](Recorder&) { other.Destroy(); };
    add(other, "o");
    scene.Tick(0.016f);
    take();
    parent.Destroy();
    EXPECT_TRUE(child.IsDestroyed());
    // Destroyed objects are hidden even from a search that includes inactive ones, although their
    // last calls are still to come.
    EXPECT_EQ(scene.Find("C", true), nullptr);
    EXPECT_EQ(parent.GetComponent<Recorder>(), nullptr);
    scene.Tick(0.016f);
    // Other still gets its Update and LateUpdate, because it is alive until c's OnDestroy at the
    // end of the frame.
    EXPECT_EQ(take(), (Journal{"o.Update", "o.LateUpdate", "p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy",
                               "o.OnDisable", "o.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(SceneLifecycleTest, DestroyDuringUpdateStopsLaterCallsThatFrame) {
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    add(a, "a").onUpdate = [&](Recorder&) { b.Destroy(); };
    add(b, "b");
    take();
    scene.Tick(0.016f);
    // b has started but loses its turn in the Update pass, since a comes first and destroys it.
    // Its closing calls still wait for the end of the frame.
    EXPECT_EQ(take(), (Journal{"a.Start", "b.Start", "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(SceneLifecycleTest, SceneTeardownDestroysWhatIsLeft) {
    // Declared outside the block because the scene's destructor still writes to it.
    Journal outside;
    {
        Scene local;
        local.CreateGameObject("A").AddComponent<Recorder>(outside, "a");
        local.Tick(0.016f);
    }
    // Nothing called Destroy, so the last two entries come from the teardown at the end of the
    // block.
    EXPECT_EQ(outside,
              (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// Per-scene state of a subsystem: one per scene and type, and still there for the objects' last calls.
struct Tally {
    int calls = 0;
};
// Has the same content as Tally, so only the type can tell the two extensions apart.
struct OtherTally {
    int calls = 0;
};

TEST_F(SceneLifecycleTest, ExtensionsAreOnePerSceneAndOutliveTheObjects) {
    Journal outside;
    // Counting up from 0 cannot give -1, so a final 1 shows that the hook ran in the teardown and
    // could still use the extension.
    int lastCount = -1;
    {
        Scene local;
        EXPECT_EQ(local.FindExtension<Tally>(), nullptr) << "made on first use only";
        Tally& tally = local.Extension<Tally>();
        EXPECT_EQ(&local.Extension<Tally>(), &tally);
        EXPECT_EQ(local.FindExtension<Tally>(), &tally);
        EXPECT_EQ(local.FindExtension<OtherTally>(), nullptr) << "each type has its own";
        EXPECT_EQ(scene.FindExtension<Tally>(), nullptr) << "each scene has its own";
        Recorder& r = local.CreateGameObject("A").AddComponent<Recorder>(outside, "a");
        r.onDestroy = [&lastCount](Recorder& self) { lastCount = ++self.GetScene().Extension<Tally>().calls; };
    }
    EXPECT_EQ(lastCount, 1);
}

TEST_F(SceneLifecycleTest, FixedStepsFollowGameTime) {
    GameObject& go = scene.CreateGameObject("A");
    add(go, "a").recordFixedSteps = true;
    auto fixedCalls = [&] {
        int n = 0;
        // take() also clears the journal, so entries of one case do not count in the next. Each
        // matching line adds 1.
        for (const auto& line : take()) n += line == "a.FixedUpdate";
        return n;
    };
    struct Case {
        float scale;
        float dt;
        int expected;
    };
    // The cases share one scene and build on each other, so their order matters. 0.05 s gives two
    // steps of 0.02 s and leaves the 0.01 s that the third case needs. A scale of 0 adds no game
    // time, and 0.333 / 0.02 = 16.65 gives 16 whole steps.
    const Case cases[] = {{1, 0.02f, 1},
                          {1, 0.05f, 2},
                          {1, 0.01f, 1} /* 0.01 left over + 0.01 */,
                          {0, 0.5f, 0},
                          {1, 1.0f, 16} /* capped at 0.333 s */};
    for (const Case& c : cases) {
        scene.GetTime().SetTimeScale(c.scale);
        scene.Tick(c.dt);
        EXPECT_EQ(fixedCalls(), c.expected) << "scale " << c.scale << " dt " << c.dt;
    }
}

}  // namespace
}  // namespace brindle
