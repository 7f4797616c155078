#include "engine/scene/component_lifecycle.hpp"

#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brindle {
namespace {

using Journal = std::vector<std::string>;

// Has an Update step only; a hook acts from inside it.
class Walker : public Component {
public:
    Walker(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
    std::function<void()> onUpdate;

protected:
    void Update() override {
        journal.push_back(label + ".Update");
        if (onUpdate) onUpdate();
    }

private:
    Journal& journal;
    std::string label;
};

// Has a LateUpdate step only.
class Follower : public Component {
public:
    Follower(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}

protected:
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }

private:
    Journal& journal;
    std::string label;
};

// No per-frame step at all.
class Marker : public Component {};

class ComponentLifecycleTest : public ::testing::Test {
protected:
    Journal frame() {
        journal.clear();
        scene.Tick(0.016f);
        return journal;
    }
    Journal journal;
    Scene scene;
};

// Components without some per-frame step are left out of it after the first frame; the others keep the order in
// which they were enabled through disabling, enabling again and destruction, also from inside the pass.
TEST_F(ComponentLifecycleTest, PerFrameCallsKeepTheirOrderAmongComponentsWithoutThatStep) {
    GameObject& go = scene.CreateGameObject("A");
    go.AddComponent<Marker>();
    Walker& a = go.AddComponent<Walker>(journal, "a");
    go.AddComponent<Follower>(journal, "f");
    Marker& idle = go.AddComponent<Marker>();
    Walker& b = go.AddComponent<Walker>(journal, "b");
    Walker& c = scene.CreateGameObject("C").AddComponent<Walker>(journal, "c");
    EXPECT_EQ(frame(), (Journal{"a.Update", "b.Update", "c.Update", "f.LateUpdate"}));
    EXPECT_EQ(frame(), (Journal{"a.Update", "b.Update", "c.Update", "f.LateUpdate"}));

    // b switches a off and c too, then c on again: c goes to the end and is reached in the same pass.
    b.onUpdate = [&] {
        a.SetEnabled(false);
        c.SetEnabled(false);
        c.SetEnabled(true);
        b.onUpdate = nullptr;
    };
    idle.SetEnabled(false);
    EXPECT_EQ(frame(), (Journal{"a.Update", "b.Update", "c.Update", "f.LateUpdate"}));
    idle.SetEnabled(true);
    a.SetEnabled(true);
    EXPECT_EQ(frame(), (Journal{"b.Update", "c.Update", "a.Update", "f.LateUpdate"}));

    // Destroyed during the pass: no later call, and the rest goes on in order.
    b.onUpdate = [&] { c.Destroy(); };
    EXPECT_EQ(frame(), (Journal{"b.Update", "a.Update", "f.LateUpdate"}));
    b.onUpdate = nullptr;

    // Switched off and on with its object: the object's components in their order.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(frame(), (Journal{"a.Update", "b.Update", "f.LateUpdate"}));
}

}  // namespace
}  // namespace brindle
