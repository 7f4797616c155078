/*
 * Builds game objects from JSON templates and checks that sprite renderers and cameras come out
 * with the fields the text gives. The type registry lets the loader turn type names into
 * components, and the scene passes new components through the container, which supplies the sprite
 * library. A sprite is named in a template by its key and ends up as the library's shared sprite,
 * also in a copy of a live object. A field of the wrong type must be reported with its place in
 * the text.
 */
#include "engine/render/render_types.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace brindle {
namespace {

class RenderTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before any Parse, since the loader knows only the component types found in the
        // registry.
        registerRenderTypes(registry);
        container.BindInstance(library);
        // Has to be set before objects are instantiated: a component gets the bound library
        // through this call.
        scene.SetComponentInjector([this](Component& c) { container.InjectComponent(c); });
    }

    TypeRegistry registry;
    // The callback finds no text for any name, so templates come only from the strings given to
    // Parse.
    TemplateLoader loader{registry, [](std::string_view) { return std::optional<std::string>(); }};
    AssetIndex assets{std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"};
    SpriteLibrary library{assets};
    Container container;
    Scene scene;
};

TEST_F(RenderTypesTest, TemplatesNameSpritesByKeyAndCopiesLoadThem) {
    const auto prototype = loader.Parse("Prefabs/Test", R"({
        "name": "Knight",
        "components": [
            { "type": "SpriteRenderer", "sprite": "Sprites/Demo/Knight", "sortingLayer": "Units",
              "sortingOrder": 3, "flipX": true, "color": [1, 0.5, 0.5, 0.25] }
        ],
        "children": [ { "name": "View", "components": [ { "type": "Camera", "orthographicSize": 135,
                        "backgroundColor": "#102030" } ] } ]
    })");
    ASSERT_NE(prototype, nullptr);
    GameObject* knight = loader.Instantiate(*prototype, scene);
    ASSERT_NE(knight, nullptr);
    auto* sprite = knight->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetSprite(), nullptr);
    // Compares pointers: the renderer must hold the very sprite the library hands out for this
    // key, not an equal one.
    EXPECT_EQ(sprite->GetSprite(), library.Get("Sprites/Demo/Knight"));
    EXPECT_EQ(sprite->SortingLayerName(), "Units");
    EXPECT_EQ(sprite->SortingOrder(), 3);
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_FALSE(sprite->FlipY());
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.25f);
    auto* camera = knight->GetComponentInChildren<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 135.0f);

    // A copy of the live object carries the key and gets the same shared sprite.
    GameObject* copy = loader.Clone(*knight);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->GetSprite(), sprite->GetSprite());
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->SortingOrder(), 3);
}

TEST_F(RenderTypesTest, BadFieldsNameTheirPlace) {
    LogCapture log;
    std::string error;
    EXPECT_EQ(loader.Parse("Prefabs/Bad", R"({ "components": [ { "type": "SpriteRenderer", "sortingOrder": "x" } ] })",
                           &error),
              nullptr);
    // The place is a path into the JSON with indexes from 0, so the first component is
    // /components/0.
    EXPECT_NE(error.find("/components/0/sortingOrder"), std::string::npos) << error;
}

}  // namespace
}  // namespace brindle
