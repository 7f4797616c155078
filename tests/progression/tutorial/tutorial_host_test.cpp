/*
 * Checks the three services of the tutorial's host: whether the tutorial may run, making its
 * canvas, and reading its script. Each test builds a small stage with a chosen canvas template, or
 * none, and a host on top of it. The canvas goes through the object factory, so the tests look for
 * the traces the factory leaves on a copy. The script is read from the project's real assets and
 * not from the stage's made-up files.
 */
#include "progression/tutorial/tutorial_host.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/game_switches.hpp"
#include "foundation/services/null_camera_control.hpp"
#include "progression/tutorial/tutorial_model.hpp"
#include "tests/foundation/factories/probes.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace brindlemark {
namespace {

// The position (40, 50) is deliberately not zero, so the test can see it being reset. The Lock
// child carries a sprite for the filter check, and the Tutorial child is the object the host
// should return.
constexpr const char* CANVAS = R"({
  "name": "TutorialCanvas", "transform": { "position": [40, 50, 0] },
  "components": [ { "type": "ModelProbe" } ],
  "children": [ { "name": "Lock", "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/Dot" } ] },
                { "name": "Tutorial" } ]
})";
// Loads well but has no Tutorial child, which separates this failure from a missing template.
constexpr const char* EMPTY_CANVAS = R"({ "name": "EmptyCanvas" })";
constexpr const char* DOT =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#fff"/></svg>)";

// Reports one fixed filter, so a test can see the camera's value arrive at a sprite's texture.
class BilinearCamera : public NullCameraControl {
public:
    brindle::FilterMode FilterMode() const override { return brindle::FilterMode::Bilinear; }
};

// The host over a stage whose assets hold the given canvas template (none: no canvas at all).
struct HostStage {
    explicit HostStage(const char* canvas)
        : stage(canvas ? std::vector<testing::Stage::File>{{"Prefabs/UI/TutorialCanvas.json", canvas},
                                                           {"Sprites/Dot.svg", DOT}}
                       : std::vector<testing::Stage::File>{{"Sprites/Dot.svg", DOT}},
                testing::registerProbeTypes) {
        stage.Container.BindInstance(sprites);
        FactoryServices services = stage.Services();
        // The camera must be replaced before the factory is made from these services, which is why
        // the factory and host are created in the body and held by pointers.
        services.Camera = &camera;
        factory = std::make_unique<ObjectFactory>(services);
        host = std::make_unique<TutorialHost>(stage.Scene, *factory, scriptResources);
    }

    testing::Stage stage;
    brindle::SpriteLibrary sprites{stage.Assets()};
    BilinearCamera camera;
    // Points at the source tree's assets folder. The index, the resources over it and the factory
    // are declared before the host, so they outlive it.
    brindle::AssetIndex scriptIndex{std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"};
    brindle::TextResources scriptResources{scriptIndex};
    std::unique_ptr<ObjectFactory> factory;
    std::unique_ptr<TutorialHost> host;
};

TEST(TutorialHostTest, TheTutorialRunsOnlyWhenTheGameManagerAllowsIt) {
    HostStage s(nullptr);
    // Three states are tried in turn: no GameManager object, one whose switch is still at its
    // default, and one with the switch on. Only the last allows the tutorial.
    EXPECT_FALSE(s.host->TutorialAllowed()) << "no GameManager";
    GameSwitches& manager = s.stage.Scene.CreateGameObject("GameManager").AddComponent<GameSwitches>();
    EXPECT_FALSE(s.host->TutorialAllowed());
    manager.ShowTutorial = true;
    EXPECT_TRUE(s.host->TutorialAllowed());
}

TEST(TutorialHostTest, TheCanvasIsMadeByTheObjectFactoryAndGivesItsTutorialObject) {
    HostStage s(CANVAS);
    brindle::GameObject* tutorial = s.host->CreateTutorialObject();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->Name(), "Tutorial");

    brindle::GameObject* canvas = s.stage.Scene.Find("TutorialCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetTransform().LocalPosition(), brindle::Vector3(0, 0, 0));
    // What the factory does to every copy: injection before waking, the (empty) model, the camera's filter.
    const testing::ModelProbe* probe = canvas->GetComponent<testing::ModelProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->injectedBeforeAwake);
    ASSERT_EQ(probe->models.size(), 1u);
    EXPECT_FALSE(probe->models[0].has_value());
    const auto* renderer = canvas->GetComponentInChildren<brindle::SpriteRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->GetSprite()->GetTexture().Filter(), brindle::FilterMode::Bilinear);
}

TEST(TutorialHostTest, AMissingCanvasOrOneWithoutTheTutorialObjectGivesNone) {
    // Made before the host, so it catches the warning logged when the template is not found. The
    // canvas without a Tutorial child is judged by its null result alone.
    brindle::LogCapture log;
    HostStage missing(nullptr);
    EXPECT_EQ(missing.host->CreateTutorialObject(), nullptr);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Warning, "tutorial canvas"));

    HostStage empty(EMPTY_CANVAS);
    EXPECT_EQ(empty.host->CreateTutorialObject(), nullptr) << "a canvas without the object leaves the tutorial off";
}

TEST(TutorialHostTest, TheBuiltInScriptReads) {
    // No canvas is needed, because the script comes through the host's separate script resources.
    HostStage s(nullptr);
    const auto script = s.host->LoadScript();
    ASSERT_TRUE(script);
    EXPECT_FALSE(script->Stages.empty());
}

}  // namespace
}  // namespace brindlemark
