/*
 * Checks how the container injects into scene objects: directly through a whole object tree, and
 * through the hook a scene calls before waking components. Listener writes each Inject and Awake
 * to a shared Bus, so the order of the entries is the result under test.
 */
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using ::testing::ElementsAre;

struct Bus {
    std::vector<std::string> seen;
};

// A scene component that takes its service through Inject and needs it in Awake.
class Listener : public Component, public IInjectable {
public:
    explicit Listener(std::string name) : name(std::move(name)) {}
    void Inject(Container& c) override {
        bus = &c.Resolve<Bus>();
        bus->seen.push_back("inject " + name);
    }
    // Dereferences the pointer that Inject sets, so waking before injection would fail here.
    void Awake() override { bus->seen.push_back("awake " + name); }

    std::string name;
    Bus* bus = nullptr;
};

class Plain : public Component {};

TEST(ContainerSceneTest, InjectGameObjectReachesEveryInjectableComponentOfTheTree) {
    Bus bus;
    Container c;
    c.BindInstance(bus);
    Scene scene;
    GameObject& root = scene.CreateUnderConstruction("Root", nullptr);
    root.AddComponent<Listener>("root");
    root.AddComponent<Plain>();
    GameObject& hidden = scene.CreateUnderConstruction("Hidden", &root);
    hidden.SetActive(false);
    hidden.AddComponent<Listener>("hidden");
    GameObject& leaf = scene.CreateUnderConstruction("Leaf", &hidden);
    leaf.AddComponent<Listener>("leaf");
    root.AddComponent<Listener>("root-2");

    c.InjectGameObject(root);
    // An object's own components come before its children, so root-2 precedes hidden although it
    // was added last. The inactive object and its child are reached too. Nothing is awake yet, as
    // the tree was not brought to life.
    EXPECT_THAT(bus.seen, ElementsAre("inject root", "inject root-2", "inject hidden", "inject leaf"));
    scene.DiscardUnderConstruction(root);
}

TEST(ContainerSceneTest, TheScenesInjectionStepRunsBeforeAwake) {
    Bus bus;
    Container c;
    c.BindInstance(bus);
    Scene scene;
    // The lambda holds the container by reference, so the container is declared before the scene
    // and outlives it.
    scene.SetComponentInjector([&c](Component& component) { c.InjectComponent(component); });

    GameObject& copy = scene.CreateUnderConstruction("Copy", nullptr);
    copy.AddComponent<Listener>("a");
    copy.AddComponent<Plain>();
    scene.CreateUnderConstruction("Child", &copy).AddComponent<Listener>("b");
    scene.BringToLife(copy);
    // The whole tree is injected before the first Awake, so a component may use others that are
    // already wired.
    EXPECT_THAT(bus.seen, ElementsAre("inject a", "inject b", "awake a", "awake b"));
}

}  // namespace
}  // namespace brindle
