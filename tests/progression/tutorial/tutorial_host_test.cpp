#include "progression/tutorial/tutorial_host.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/game_switches.hpp"
#include "progression/tutorial/tutorial_model.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace brindlemark {
namespace {

class TutorialHostTest : public ::testing::Test {
protected:
    brindle::AssetIndex index{std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"};
    brindle::TextResources resources{index};
    brindle::TypeRegistry registry;
    std::map<std::string, std::string, std::less<>> templates;
    brindle::TemplateLoader loader{registry, [this](std::string_view key) -> std::optional<std::string> {
                                       auto it = templates.find(key);
                                       if (it == templates.end()) return std::nullopt;
                                       return it->second;
                                   }};
    brindle::Scene scene;
    TutorialHost host{scene, loader, resources};
};

TEST_F(TutorialHostTest, TheTutorialRunsOnlyWhenTheGameManagerAllowsIt) {
    EXPECT_FALSE(host.TutorialAllowed()) << "no GameManager";
    GameSwitches& manager = scene.CreateGameObject("GameManager").AddComponent<GameSwitches>();
    EXPECT_FALSE(host.TutorialAllowed());
    manager.ShowTutorial = true;
    EXPECT_TRUE(host.TutorialAllowed());
}

TEST_F(TutorialHostTest, TheCanvasGivesItsTutorialObjectAndAMissingCanvasGivesNone) {
    brindle::LogCapture log;
    EXPECT_EQ(host.CreateTutorialObject(), nullptr);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Warning, "tutorial canvas"));

    templates[std::string(TutorialHost::CANVAS_TEMPLATE)] =
        R"({"name": "TutorialCanvas", "children": [{"name": "Lock"}, {"name": "Tutorial"}]})";
    brindle::GameObject* tutorial = host.CreateTutorialObject();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->Name(), "Tutorial");

    templates[std::string(TutorialHost::CANVAS_TEMPLATE)] = R"({"name": "EmptyCanvas"})";
    brindle::Scene otherScene;
    TutorialHost other{otherScene, loader, resources};
    EXPECT_EQ(other.CreateTutorialObject(), nullptr) << "a canvas without the object leaves the tutorial off";
}

TEST_F(TutorialHostTest, TheBuiltInScriptReads) {
    const auto script = host.LoadScript();
    ASSERT_TRUE(script);
    EXPECT_FALSE(script->Stages.empty());
}

}  // namespace
}  // namespace brindlemark
