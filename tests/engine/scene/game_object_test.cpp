/*
 * Checks when a scene's injector reaches a component compared with its Awake, for an active
 * object, an inactive one and one still under construction. Noted writes both events into one
 * journal, so the order of the entries is the whole result.
 */
#include "engine/scene/game_object.hpp"

#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

// Notes when the scene's injection step reaches it and when it wakes.
class Noted : public Component {
public:
    Noted(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void Injected() { journal.push_back("inject " + name); }

protected:
    void Awake() override { journal.push_back("awake " + name); }

private:
    std::vector<std::string>& journal;
    std::string name;
};

TEST(GameObjectTest, ComponentsAddedToALiveObjectAreInjectedBeforeTheyWake) {
    std::vector<std::string> journal;
    Scene scene;
    // The injector is handed a plain Component, so the cast picks out those that can note the
    // call. It is set before any component is added.
    scene.SetComponentInjector([](Component& c) {
        if (auto* noted = dynamic_cast<Noted*>(&c)) noted->Injected();
    });
    GameObject& live = scene.CreateGameObject("Live");
    live.AddComponent<Noted>(journal, "live");
    GameObject& hidden = scene.CreateGameObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Noted>(journal, "hidden");
    // A copy under construction is injected once, when it is brought to life.
    GameObject& copy = scene.CreateUnderConstruction("Copy", nullptr);
    copy.AddComponent<Noted>(journal, "copy");
    // The hidden component is injected although it cannot wake yet; the copy has had neither step.
    EXPECT_EQ(journal, (std::vector<std::string>{"inject live", "awake live", "inject hidden"}));

    scene.BringToLife(copy);
    // Activation only wakes the component; a second injection would show up here.
    hidden.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"inject live", "awake live", "inject hidden", "inject copy",
                                                 "awake copy", "awake hidden"}));
}

}  // namespace
}  // namespace brindle
