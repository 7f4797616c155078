/*
 * Checks that presses on the zone objects reach the tutorial and that the zones stay out of the
 * way of physics triggers. One test calls a lone zone directly to go through the states of its
 * injected predicate; the others load the backgrounds and the path grid from the game scene. There
 * a tap is turned from world to screen coordinates, the canvas system finds what lies under it,
 * and the zone publishes an event carrying its object's name. A zone needs Inject before a press
 * can have an effect.
 */
#include "foundation/camera/camera_zone_behaviour.hpp"

#include "battle/pathfinding/pathfinding_types.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/i_trigger_handler_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/foundation_types.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

TEST(CameraZoneBehaviourTest, APressReachesTheTutorialOnlyWhileItWaitsForASpriteClick) {
    brindle::Scene scene;
    EventService events;
    std::vector<std::string> presses;
    events.Subscribe<TutorialButtonEvent>([&presses](const TutorialButtonEvent& e) {
        EXPECT_EQ(e.ClickType, ETutorialClickType::Background);
        presses.push_back(e.Subject);
        return true;
    });
    bool waiting = false;
    auto& zone = scene.CreateGameObject("TownSquareZone").AddComponent<CameraZoneBehaviour>();
    brindle::PointerEventData press;

    // Without Inject there is no bus to send on, and the press must simply do nothing.
    zone.OnPointerDown(press);  // not injected yet
    // The flag is captured by reference, so the zone has to ask at each press; an answer kept from
    // Inject would stay false.
    zone.Inject(events, [&waiting] { return waiting; });
    zone.OnPointerDown(press);
    waiting = true;
    zone.OnPointerDown(press);
    EXPECT_EQ(presses, std::vector<std::string>{"TownSquareZone"});

    // The flag is still true, but an empty predicate counts as not waiting, so the next press adds
    // nothing.
    zone.Inject(events, {});  // no tutorial in the game
    zone.OnPointerDown(press);
    EXPECT_EQ(presses.size(), 1u);
}

// The zone objects of the game scene with the path grid that lies on the same ground, under a camera that shows
// one world unit per pixel centred on (1482, 310), with the physics and the canvas system over them.
class CameraZoneBehaviourSceneTest : public ::testing::Test {
protected:
    // Cuts the two named children out of the scene file and instantiates them alone. The types are
    // registered before Parse, since the loader works from that registry. A file that cannot be
    // opened makes the JSON parser throw, which fails the test.
    void SetUp() override {
        std::ifstream file(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets/Scenes/Game.json");
        const nlohmann::json gameScene = nlohmann::json::parse(file);
        nlohmann::json part = {{"name", gameScene["name"]}, {"children", nlohmann::json::array()}};
        for (const nlohmann::json& child : gameScene["children"]) {
            const std::string name = child.value("name", "");
            if (name == "Backgrounds" || name == "PathGrid") part["children"].push_back(child);
        }
        // Stops at a renamed or missing child here, where the cause is plain, rather than at
        // presses that never arrive.
        ASSERT_EQ(part["children"].size(), 2u);

        brindle::registerPhysicsTypes(registry);
        registerPathfindingTypes(registry);
        registerFoundationTypes(registry);
        std::string error;
        const auto prototype = templates.Parse("Scenes/Game", part.dump(), &error);
        ASSERT_TRUE(prototype) << error;
        ASSERT_TRUE(templates.Instantiate(*prototype, scene));

        brindle::GameObject& cameraObject = scene.CreateGameObject("Camera");
        cameraObject.SetTag(std::string(brindle::Camera::MAIN_CAMERA_TAG));
        cameraObject.GetTransform().SetPosition({CAMERA_X, CAMERA_Y, -100});
        brindle::Camera& camera = cameraObject.AddComponent<brindle::Camera>();
        camera.SetOrthographicSize(540);
        // Has to match the size given to the canvas system below. With 2 * 540 units on 1080
        // pixels a unit is one pixel, which tap relies on.
        camera.SetScreenSize(1920, 1080);
        ui.SetScreenSize(1920, 1080);

        zones = scene.FindComponents<CameraZoneBehaviour>();
        // The predicate answers true, so whether a press is published depends only on the zone
        // being hit.
        for (CameraZoneBehaviour* zone : zones) zone->Inject(events, [] { return true; });
        events.Subscribe<TutorialButtonEvent>([this](const TutorialButtonEvent& e) {
            EXPECT_EQ(e.ClickType, ETutorialClickType::Background);
            presses.push_back(e.Subject);
            return true;
        });
        scene.Tick(0.02f);
    }
    // Members are destroyed in reverse order, physics before the scene, so the scene has to let go
    // of it while both are alive.
    ~CameraZoneBehaviourSceneTest() override { scene.RemoveSystem(physics); }

    // The camera centre is pixel (960, 540), and y is flipped because it runs down the screen:
    // world (700, 300) becomes (178, 550). Points outside x 522 to 2442 or y -230 to 850 fall off
    // the screen. The release ends the press, so the next tap can use the same pointer.
    void tap(brindle::Vector2 world) {
        const float x = 960 + world.x - CAMERA_X;
        const float y = 540 - (world.y - CAMERA_Y);
        ui.Events().Process({brindle::PointerInput::Phase::Down, 0, x, y});
        ui.Events().Process({brindle::PointerInput::Phase::Up, 0, x, y});
    }

    static constexpr float CAMERA_X = 1482;
    static constexpr float CAMERA_Y = 310;
    brindle::TypeRegistry registry;
    // The lookup finds nothing for any name, so the JSON given to Parse has to be enough on its
    // own.
    brindle::TemplateLoader templates{registry, [](std::string_view) { return std::nullopt; }};
    brindle::Scene scene;
    brindle::Physics2D physics{scene};
    brindle::UiSystem ui{scene};
    EventService events;
    std::vector<CameraZoneBehaviour*> zones;
    std::vector<std::string> presses;
};

// The second and fourth taps land where the path grid lies too, and the zone must still get them.
// The whole list is compared, so a press reported twice fails as well.
TEST_F(CameraZoneBehaviourSceneTest, APressOnTheBattleGroundOrTheTownReachesItsZoneAlsoOverThePathGround) {
    ASSERT_EQ(zones.size(), 2u);
    for (const CameraZoneBehaviour* zone : zones)
        EXPECT_EQ(zone->GetGameObject().Layer(), CameraZoneBehaviour::ZONE_LAYER) << zone->GetGameObject().Name();
    tap({700, 300});   // the battle ground
    tap({900, 104});   // its path strip
    tap({2300, 450});  // the town
    tap({2300, 78});   // the street
    EXPECT_EQ(presses,
              (std::vector<std::string>{"BattleBackground", "BattleBackground", "TownBackground", "TownBackground"}));
}

// Records the triggers a walker meets.
class TriggerProbe : public brindle::Component, public brindle::ITriggerHandler2D {
public:
    std::vector<std::string> met;
    void OnTriggerEnter2D(brindle::Collider2D& other) override { met.push_back(other.GetGameObject().Name()); }
};

// The four walkers stand on one spot and may meet each other, so names are counted instead of
// comparing whole lists.
TEST_F(CameraZoneBehaviourSceneTest, WalkersOnAnyLayerPassThroughTheZonesUnseen) {
    std::vector<TriggerProbe*> walkers;
    for (int layer : {0, 8, CameraZoneBehaviour::ZONE_LAYER, 31}) {
        brindle::GameObject& walker = scene.CreateGameObject("Walker" + std::to_string(layer));
        walker.SetLayer(layer);
        walker.GetTransform().SetPosition({2300, 78, 0});  // on the street, inside the town zone
        // Without gravity the walker keeps its place on the street through the ticks.
        walker.AddComponent<brindle::Rigidbody2D>().SetGravityScale(0);
        auto& box = walker.AddComponent<brindle::BoxCollider2D>();
        box.SetSize({20, 20});
        box.SetTrigger(true);
        walkers.push_back(&walker.AddComponent<TriggerProbe>());
    }
    // More than one step, so that an enter repeated on each step would push the Street count above
    // 1.
    for (int i = 0; i < 3; ++i) scene.Tick(0.02f);
    for (const TriggerProbe* walker : walkers) {
        const std::vector<std::string>& met = walker->met;
        EXPECT_EQ(std::count(met.begin(), met.end(), "TownBackground"), 0) << walker->GetGameObject().Name();
    }
    // What the walkers do meet, so that the test sees triggers at all.
    EXPECT_EQ(std::count(walkers[0]->met.begin(), walkers[0]->met.end(), "Street"), 1);
}

}  // namespace
}  // namespace brindlemark
