/*
 * Drives a QuestTestBehaviour with simulated key presses and checks what comes out through quest
 * events and stored preferences. The fixture appends each QuestUpdateEvent to one string, so a
 * comparison covers which deeds were sent, their values and how many there were. One test stands
 * apart: it reads the game scene file and the type registry, and needs neither key presses nor a
 * development build.
 */
#include "progression/quest_test_behaviour.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "progression/progression_types.hpp"
#include "progression/quest_manager.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/fake_backend_client.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

class QuestTestBehaviourTest : public ::testing::Test, protected testing::AnalyticsHarness {
protected:
    QuestTestBehaviourTest() {
        behaviour.Inject(manager, events, input, preferences);
        events.Subscribe<QuestUpdateEvent>([this](const QuestUpdateEvent& e) {
            deeds += e.Kind + " " + std::to_string(e.Value) + ";";
            return true;
        });
    }

    // Plays one whole key stroke. The keys go down before BeginFrame and a single Update then sees
    // them together, which is what lets a case ask which key wins. Releasing them and beginning
    // another frame keeps them from being held into the next case.
    void press(std::initializer_list<brindle::Key> keys) {
        for (brindle::Key key : keys) input.KeyPressed(key);
        input.BeginFrame();
        behaviour.Update();
        for (brindle::Key key : keys) input.KeyReleased(key);
        input.BeginFrame();
    }

    FakeBackendClient backend;
    QuestManager manager{backend, events, balance, models, adapter, preferences};
    brindle::Input input;
    brindle::Scene scene;
    // The scene owns the component, so it has to be declared above this reference.
    QuestTestBehaviour& behaviour = scene.CreateGameObject("Town").AddComponent<QuestTestBehaviour>();
    std::string deeds;
};

TEST_F(QuestTestBehaviourTest, TheTownOfTheGameSceneCarriesItInEveryBuild) {
    std::ifstream file(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets/Scenes/Game.json");
    // A missing or malformed file makes parse throw, so a wrong path fails here instead of showing
    // up as a count of zero.
    const nlohmann::json gameScene = nlohmann::json::parse(file);
    int found = 0;
    for (const nlohmann::json& child : gameScene["children"]) {
        // Only direct children of the scene root are searched; a Town nested deeper would leave
        // the count at 0.
        if (child.value("name", "") != "Town") continue;
        for (const nlohmann::json& component : child.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "QuestTestBehaviour") ++found;
    }
    EXPECT_EQ(found, 1);

    // The scene reads the same in every build, so the type is known in every build.
    brindle::TypeRegistry registry;
    registerProgressionTypes(registry);
    EXPECT_NE(registry.Find("QuestTestBehaviour"), nullptr);
}

// The keys are read in development builds only.
#ifdef BRINDLEMARK_DEV

TEST_F(QuestTestBehaviourTest, EachKeyDoesItsOneThingAndTheDeedKeysEndTheFrame) {
    struct Case {
        const char* what;
        std::initializer_list<brindle::Key> keys;
        const char* deeds;
        bool cleared;
        int finishedBattles;
    };
    using brindle::Key;
    const Case cases[] = {
        {"1", {Key::Digit1}, "heal-defender 1;", false, 0},
        {"2", {Key::Digit2}, "win-battle 1;", false, 0},
        {"1 before C", {Key::Digit1, Key::C}, "heal-defender 1;", false, 0},
        {"2 before I", {Key::Digit2, Key::I}, "win-battle 1;", false, 0},
        {"C", {Key::C}, "", true, 0},
        {"C before I", {Key::C, Key::I}, "", true, 0},
        {"I", {Key::I}, "", false, 4},
    };
    for (const Case& c : cases) {
        deeds.clear();
        preferences.SetString(QuestManager::QUESTS_KEY, "saved");
        preferences.SetInt("RateGame", 1);
        preferences.SetInt("FinishedBattleNumber", 0);
        press(c.keys);
        EXPECT_EQ(deeds, c.deeds) << c.what;
        EXPECT_EQ(preferences.GetString(QuestManager::QUESTS_KEY), c.cleared ? "" : "saved") << c.what;
        EXPECT_EQ(preferences.GetInt("RateGame", -1), c.cleared ? 0 : 1) << c.what;
        EXPECT_EQ(preferences.GetInt("FinishedBattleNumber", -1), c.finishedBattles) << c.what;
    }
}

#endif

}  // namespace
}  // namespace brindlemark
