/*
 * Places a CityManager in a small hand-built scene and checks whom it creates, where they stand
 * and when they vanish. Records come from in-memory JSON files and positions from named scene
 * objects under the rooms and the special places. A test calls start() first, since `city` is null
 * until then, and afterwards drives the town by ticks and battle events. Faulty records and places
 * are checked through the log.
 */
#include "progression/town/city_manager.hpp"

#include "battle/effects/effects_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/factories/pool.hpp"
#include "progression/town/town_character_behaviour.hpp"
#include "progression/town/town_objects_animation.hpp"
#include "tests/progression/town/town_stage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

// One record only, so asking for more walkers than that shows whether the manager stops at the end
// of the list.
constexpr const char* WALKERS = R"([
  {"Kind": "Walker", "StartPosition": "CiderDoor", "Speed": 1.5, "Limit": 2,
   "Actions": [{"ActionSteps": [{"Type": 2, "AnimationSetup": 0, "Count": 1}]}]}
])";
// The first two records differ in both place and WithAction, so a test asking for two can tell
// that they were taken in file order.
constexpr const char* OBJECTS = R"([
  {"Kind": "Flag", "StartPosition": "Tower", "WithAction": true},
  {"Kind": "Flag", "StartPosition": "CiderDoor", "WithAction": false},
  {"Kind": "Flag", "StartPosition": "Tower", "WithAction": false}
])";

// A town with the room "Cider" (its door at 130, 70), a room that is not one of the town's, and a special place.
class CityManagerTest : public ::testing::Test {
protected:
    // Derived fixtures pass their own file list to add prefabs or to replace the records with
    // broken ones.
    explicit CityManagerTest(std::vector<testing::Stage::File> files = {{"TownModels/C.json", WALKERS},
                                                                        {"TownModels/A.json", OBJECTS}})
        : town(std::move(files)) {
        brindle::Scene& scene = town.stage.Scene;
        rooms = &scene.CreateGameObject("Rooms");
        brindle::GameObject& cider = scene.CreateGameObject("Cider", rooms);
        scene.CreateGameObject("CiderDoor", &cider).GetTransform().SetPosition({130, 70, 0});
        // "Hidden" lies under a room the town does not know, so it must stay out of Places(). That
        // leaves CiderDoor and Tower, the two places the first test counts.
        brindle::GameObject& cellar = scene.CreateGameObject("Cellar", rooms);
        scene.CreateGameObject("Hidden", &cellar).GetTransform().SetPosition({1, 1, 0});
        special = &scene.CreateGameObject("SpecialPlaces");
        scene.CreateGameObject("Tower", special).GetTransform().SetPosition({500, 260, 0});
    }
    void start(int walkers, int objects) {
        // The object is created unfinished so that the counts and both roots are set before the
        // component comes to life. The tick then runs one frame, after which tests can read the
        // lists.
        brindle::GameObject& object = town.stage.Scene.CreateUnderConstruction("City", nullptr);
        city = &object.AddComponent<CityManager>();
        city->COUNT_C = walkers;
        city->COUNT_A = objects;
        city->Rooms = rooms;
        city->SpecialPlaces = special;
        town.stage.Scene.BringToLife(object);
        town.tick();
    }
    std::vector<brindle::GameObject*> live(const std::vector<ITownObjects*>& list) const {
        std::vector<brindle::GameObject*> out;
        // The list holds interface pointers, so a dynamic_cast crosses over to the component side
        // to reach the game object. The result is dereferenced unchecked: each entry has to be a
        // Component.
        for (ITownObjects* o : list) out.push_back(&dynamic_cast<brindle::Component*>(o)->GetGameObject());
        return out;
    }

    testing::TownStage town;
    brindle::GameObject* rooms = nullptr;
    brindle::GameObject* special = nullptr;
    CityManager* city = nullptr;
};

TEST_F(CityManagerTest, MakesTheFirstRecordsAtTheirPlaces) {
    start(2, 2);
    EXPECT_EQ(city->Places().size(), 2u) << "only the town's rooms and the special places count";
    EXPECT_EQ(city->GetPosition("Tower"), (brindle::Vector3{500, 260, 0}));
    ASSERT_EQ(city->Walkers().size(), 1u) << "two asked for, one record";
    brindle::GameObject* walker = live(city->Walkers())[0];
    // Snapped to the lower-left corner of its cell.
    EXPECT_EQ(walker->GetTransform().Position(), (brindle::Vector3{104, 52, 0}));
    ASSERT_EQ(city->Objects().size(), 2u);
    const std::vector<brindle::GameObject*> objects = live(city->Objects());
    // The tower's x of 500 is not a multiple of 52; snapping it as for walkers would give 468.
    EXPECT_EQ(objects[0]->GetTransform().Position(), (brindle::Vector3{500, 260, 0})) << "objects stand exactly";
    EXPECT_TRUE(objects[0]->GetComponent<TownObjectsAnimation>()->Model()->WithAction);
}

TEST_F(CityManagerTest, ABattleTakesTheTownAwayAndItsEndMakesItAfresh) {
    start(1, 1);
    // 200 frames of 0.02 s make 4 s, enough for both actions that the record's Limit of 2 allows.
    town.tick(200);
    TownCharacterBehaviour* before = live(city->Walkers())[0]->GetComponent<TownCharacterBehaviour>();
    EXPECT_EQ(before->ActionsCount(), 2);
    // The reference turns false once the object is destroyed, which the raw pointer `before` could
    // not show. `before` must not be used after the battle starts.
    brindle::Ref<brindle::GameObject> old(&before->GetGameObject());

    town.stage.Events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    EXPECT_TRUE(city->Walkers().empty());
    EXPECT_TRUE(city->Objects().empty());
    // The lists empty as soon as the message is sent, but the object's own end is checked only
    // after a frame has run.
    town.tick();
    EXPECT_FALSE(old) << "the walker is gone";

    town.stage.Events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    // No tick lies between the message and these checks, so the town is rebuilt while the message
    // is handled.
    ASSERT_EQ(city->Walkers().size(), 1u);
    ASSERT_EQ(city->Objects().size(), 1u);
    TownCharacterBehaviour* after = live(city->Walkers())[0]->GetComponent<TownCharacterBehaviour>();
    // The old walker had finished two actions. A count of 0 shows that this one starts over
    // instead of carrying on.
    EXPECT_EQ(after->ActionsCount(), 0);
    EXPECT_EQ(after->GetTransform().Position(), (brindle::Vector3{104, 52, 0}));
}

#ifdef BRINDLEMARK_DEV
class CityManagerDebugKeyTest : public CityManagerTest {
protected:
    CityManagerDebugKeyTest()
        : CityManagerTest({{"TownModels/C.json", WALKERS},
                           {"TownModels/A.json", OBJECTS},
                           {"Prefabs/fx/Shoots/FxShow.json", R"({"name": "Show"})"},
                           {"Prefabs/fx/Shoots/FxIce.json", R"({"name": "Ice"})"}}) {}
    brindle::Input input;
    EffectsManager effects{town.factory, town.stage.Events};
};

TEST_F(CityManagerDebugKeyTest, FShowsTheTownsTwoEffectsOncePerPress) {
    // No walkers or objects are asked for, as this test concerns only the effects.
    start(0, 0);
    city->UseDebugKey(&input, &effects);
    input.KeyPressed(brindle::Key::F);
    // BeginFrame takes up the press for this frame. The second BeginFrame follows without a
    // release, so the key remains held but is no longer newly pressed. A repeat would raise the
    // pool counts below to 2.
    input.BeginFrame();
    town.tick();
    // Held down, the key does not repeat.
    input.BeginFrame();
    town.tick();
    for (const char* kind : {"Shoots/FxShow", "Shoots/FxIce"}) {
        SCOPED_TRACE(kind);
        // Pools are looked up by kind, which is the prefab path without "Prefabs/fx/" and the
        // extension.
        const Pool* pool = effects.FindPool(kind);
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(pool->Count(), 1u);
        EXPECT_EQ(pool->Objects()[0]->GetTransform().Position(), CityManager::DEBUG_EFFECTS_POSITION);
    }
}
#endif

class CityManagerFaultTest : public CityManagerTest {
protected:
    // The Kind is a number where the other records have text, and no file of objects is supplied,
    // so both lists have something to report.
    CityManagerFaultTest() : CityManagerTest({{"TownModels/C.json", R"([{"Kind": 3}])"}}) {}
};

TEST_F(CityManagerFaultTest, BadRecordsAndPlacesAreNamed) {
    brindle::LogCapture log;
    // The duplicate must exist before start(), because the places are gathered when the city comes
    // to life.
    town.stage.Scene.CreateGameObject("Tower", special);
    start(2, 2);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "TownModels/C.json"));
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "TownModels/A"));
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "two places named 'Tower'"));
    EXPECT_TRUE(city->Walkers().empty());
    // The returned position is ignored; the test cares only that the unknown name is logged and
    // the call comes back.
    city->GetPosition("Nowhere");
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "no place named 'Nowhere'"));
}

}  // namespace
}  // namespace brindlemark
