/*
 * Descriptions from the builder are run through the object factories against templates held in
 * memory, and the tests inspect the copies that appear in the scene. A template is found by its
 * path and copied, the copy is placed under a parent according to the position style, and the
 * model is handed to the holders on its root. When creation fails, the caller gets a null pointer
 * and the scene gains no object. The UI, external-template and bullet factories follow the same
 * path but differ in where the parent, the template or the starting pose comes from.
 */
#include "foundation/factories/object_factory.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/factories/bullet_factory.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "tests/foundation/factories/probes.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace brindlemark {
namespace {

using testing::ModelProbe;
using testing::ProjectileProbe;

// The position (5, 6, 7) differs on every axis from the (10, 20, 30) that the placement test asks
// for, so each coordinate of a copy reveals its source. The inactive child carries the sprite and
// a second probe, which lets a test check that the filter reaches it and the model does not.
constexpr const char* SPARK = R"({
  "name": "Spark", "transform": { "position": [5, 6, 7] },
  "components": [ { "type": "ModelProbe" } ],
  "children": [ { "name": "Glow", "active": false,
                  "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/Dot" }, { "type": "ModelProbe" } ] } ]
})";
// The template is turned by 30 and moved off the origin, so a bullet that comes out unturned at
// the requested place must have been reset by its factory.
constexpr const char* ARROW = R"({ "name": "Arrow", "transform": { "position": [1, 1, 0], "rotation": 30 },
  "components": [ { "type": "ProjectileProbe" } ] })";
// This is well-formed JSON with a property the probe does not know, so the template is found but
// fails while it loads.
constexpr const char* BROKEN = R"({ "name": "Broken", "components": [ { "type": "ModelProbe", "nope": 1 } ] })";
// Glow's renderer needs a sprite that really loads, because the filter is read from its texture.
constexpr const char* DOT =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#fff"/></svg>)";

class BilinearCamera : public NullCameraControl {
public:
    // Only the filter is overridden, so a Bilinear texture on a copy shows that the value came
    // from this camera.
    brindle::FilterMode FilterMode() const override { return brindle::FilterMode::Bilinear; }
};

class ObjectFactoryTest : public ::testing::Test {
protected:
    ObjectFactoryTest() {
        stage.Container.BindInstance(sprites);
        services = stage.Services();
    }

    // The returned description has no position and keeps the default style. ObjectFactory rejects
    // it as it stands, so tests add a position or ask for the template's own, while UiFactory
    // accepts it unchanged.
    static FactoryDescriptionBuilder spark() {
        return FactoryDescriptionBuilder::Object(EFactoryType::FX).Template("Spark");
    }

    // The builder asks for "Prefabs/fx/spark" and "Prefabs/bullets/Arrow", while the entries here
    // are written with "Spark" and "Bullets", so the lookup must find templates whatever the case
    // of the path.
    testing::Stage stage{{{"Prefabs/fx/Spark.json", SPARK},
                          {"Prefabs/Bullets/Arrow.json", ARROW},
                          {"Prefabs/fx/Broken.json", BROKEN},
                          {"Sprites/Dot.svg", DOT}},
                         testing::registerProbeTypes};
    // Members are initialised in the order of their declaration, so the stage has to stay above
    // this line, which already calls stage.Assets().
    brindle::SpriteLibrary sprites{stage.Assets()};
    FactoryServices services;
};

TEST_F(ObjectFactoryTest, PlacesCopiesByPositionStyle) {
    ObjectFactory factory(services);
    brindle::GameObject& parent = stage.Scene.CreateGameObject("Parent");
    // Moving the parent away from the origin makes local and world coordinates differ. Without
    // that, the two override styles would give the same result.
    parent.GetTransform().SetPosition({100, 200, 0});

    struct Case {
        EPositionSettings style;
        bool withPosition;
        brindle::Vector3 local;
    };
    // With UseTemplatePosition a given position is ignored, and a missing one is no obstacle.
    // OverrideWorldPosition subtracts the parent's place: (10, 20) under a parent at (100, 200)
    // becomes (-90, -180) locally. UseTemplateX takes x 5 from the template and y 20 from the
    // request, UseTemplateY does the reverse, and both set z to 0, which is neither the template's
    // 7 nor the requested 30.
    const std::vector<Case> cases = {
        {EPositionSettings::UseTemplatePosition, false, {5, 6, 7}},
        {EPositionSettings::UseTemplatePosition, true, {5, 6, 7}},
        {EPositionSettings::OverridePosition, true, {10, 20, 30}},
        {EPositionSettings::OverrideWorldPosition, true, {-90, -180, 30}},
        {EPositionSettings::UseTemplateX, true, {5, 20, 0}},
        {EPositionSettings::UseTemplateY, true, {10, 6, 0}},
    };
    for (const Case& c : cases) {
        FactoryDescriptionBuilder builder = spark().Parent(&parent).PositionStyle(c.style);
        if (c.withPosition) builder.AtPosition({10, 20, 30});
        brindle::GameObject* copy = factory.Create(builder.Build());
        ASSERT_NE(copy, nullptr) << static_cast<int>(c.style);
        EXPECT_EQ(copy->GetTransform().Parent(), &parent.GetTransform());
        EXPECT_EQ(copy->GetTransform().LocalPosition(), c.local) << static_cast<int>(c.style);
    }
    // Six copies were made from one template, so the cache holds a single entry: it counts
    // templates, not copies.
    EXPECT_EQ(factory.CachedCount(), 1u);

    brindle::GameObject* atRoot = factory.Create(spark().AtPosition({1, 2, 3}).Build());
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->GetTransform().Parent(), nullptr);
}

TEST_F(ObjectFactoryTest, FailuresAreDebugLinesAndNoObject) {
    ObjectFactory factory(services);
    brindle::LogCapture log;
    // The count is taken before the first attempt, and the last check compares against it, so a
    // copy left behind by any failing path would show up.
    const size_t before = stage.Scene.ObjectCount();

    // The template exists here, so the missing position is the only reason for the refusal, and it
    // must be logged exactly once.
    EXPECT_EQ(factory.Create(spark().Build()), nullptr);
    EXPECT_EQ(log.Count("Can't create object Prefabs/fx/spark. Position is not set"), 1);

    // This description has no position either, yet the missing template is still reported.
    EXPECT_EQ(factory.Create(FactoryDescriptionBuilder::Object(EFactoryType::FX).Template("Nowhere").Build()), nullptr);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "Can't find prefab Prefabs/fx/nowhere"));

    // A name from data never reaches outside the assets.
    EXPECT_EQ(factory.Create(FactoryDescriptionBuilder::Object(EFactoryType::FX)
                                 .Template("../../etc/passwd")
                                 .UseDefaultTemplatePosition()
                                 .Build()),
              nullptr);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "Can't find prefab Prefabs/fx/../../etc/passwd"));

    // A template that fails to load ends the same way as one that does not exist. The loader's
    // error names the bad property, and the factory then adds its usual debug line about the
    // prefab.
    EXPECT_EQ(factory.Create(FactoryDescriptionBuilder::Object(EFactoryType::FX)
                                 .Template("Broken")
                                 .UseDefaultTemplatePosition()
                                 .Build()),
              nullptr);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "nope"));
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "Can't find prefab Prefabs/fx/broken"));

    EXPECT_EQ(stage.Scene.ObjectCount(), before);
}

TEST_F(ObjectFactoryTest, ModelReachesTheCopysOwnHoldersAfterInjectionAndEverySpriteTakesTheCameraFilter) {
    BilinearCamera camera;
    // The camera goes into the services before the factory is built from them, and it is declared
    // before the factory so that it outlives it.
    services.Camera = &camera;
    ObjectFactory factory(services);
    brindle::GameObject* copy =
        factory.Create(spark().Model(std::string("payload")).UseDefaultTemplatePosition().Build());
    ASSERT_NE(copy, nullptr);

    const ModelProbe* own = copy->GetComponent<ModelProbe>();
    ASSERT_EQ(own->models.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(own->models[0]), "payload");
    // The probe notes whether its dependencies had already arrived when it awoke. Components rely
    // on that order if they use injected members in their awake step.
    EXPECT_TRUE(own->injectedBeforeAwake);
    // A child's holder is its parent's business, not the factory's.
    const auto holders = copy->GetComponentsInChildren<ModelProbe>(true);
    // The two probes are the one on the root and the one on the inactive child. The root comes
    // first, so index 1 is the child's.
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_TRUE(holders[1]->models.empty());

    const auto* renderer = copy->GetComponentInChildren<brindle::SpriteRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->GetSprite()->GetTexture().Filter(), brindle::FilterMode::Bilinear);

    // No model is handed on as an empty one.
    brindle::GameObject* bare = factory.Create(spark().UseDefaultTemplatePosition().Build());
    ASSERT_NE(bare, nullptr);
    // A holder is called once even when the description has no model, and it then receives an
    // empty std::any. Holders must therefore check for a value before casting.
    ASSERT_EQ(bare->GetComponent<ModelProbe>()->models.size(), 1u);
    EXPECT_FALSE(bare->GetComponent<ModelProbe>()->models[0].has_value());
}

TEST_F(ObjectFactoryTest, InitOnReuseReattachesPlacesAndUnturns) {
    ObjectFactory factory(services);
    brindle::GameObject& parent = stage.Scene.CreateGameObject("Parent");
    parent.GetTransform().SetPosition({100, 0, 0});
    brindle::GameObject& object = stage.Scene.CreateGameObject("Reused");
    // The object starts turned so that the test can see reuse clearing the rotation left over from
    // its earlier life.
    object.GetTransform().SetLocalRotation(45);

    // The position counts from the new parent: the object is attached to it and gets (1, 2, 0) as
    // its local position, which lies at x 101 in the world.
    factory.InitOnReuse(object, spark().Parent(&parent).AtPosition({1, 2, 0}).Build());
    EXPECT_EQ(object.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(object.GetTransform().LocalPosition(), brindle::Vector3(1, 2, 0));
    EXPECT_EQ(object.GetTransform().LocalRotation(), 0.0f);

    factory.InitOnReuse(object,
                        spark().PositionStyle(EPositionSettings::OverrideWorldPosition).AtPosition({1, 2, 0}).Build());
    // The world position is compared this time, so the result must hold whatever parent the object
    // has at this point.
    EXPECT_EQ(object.GetTransform().Position(), brindle::Vector3(1, 2, 0));
}

TEST_F(ObjectFactoryTest, UiCopiesGoUnderTheDefaultCanvasWhateverTheStyle) {
    brindle::GameObject& canvas = stage.Scene.CreateGameObject("Canvas");
    brindle::GameObject& panel = stage.Scene.CreateGameObject("Panel");
    UiFactory factory(services, &canvas);

    // ObjectFactory refuses this same description because it has no position. The UI factory
    // places the copy at the template's own (5, 6, 7) under the default canvas instead.
    brindle::GameObject* onCanvas = factory.Create(spark().Build());
    ASSERT_NE(onCanvas, nullptr);
    EXPECT_EQ(onCanvas->GetTransform().Parent(), &canvas.GetTransform());
    EXPECT_EQ(onCanvas->GetTransform().LocalPosition(), brindle::Vector3(5, 6, 7));

    // The canvas and the template's position are only fallbacks: a parent and a position in the
    // description take precedence over both.
    brindle::GameObject* placed = factory.Create(spark().Parent(&panel).AtPosition({3, 4, 0}).Build());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetTransform().Parent(), &panel.GetTransform());
    EXPECT_EQ(placed->GetTransform().LocalPosition(), brindle::Vector3(3, 4, 0));
}

TEST_F(ObjectFactoryTest, UiCopiesFromTheContainerGoUnderTheBoundCanvasNeverAnyOtherOne) {
    // A screen's own canvas made before the default one must not be taken for it.
    stage.Scene.CreateGameObject("ScreenCanvas").AddComponent<brindle::Canvas>();
    // No canvas is bound in the container yet, and the factory does not search the scene for one.
    // The default stays null and copies land at the root, even though a ScreenCanvas already
    // exists.
    std::unique_ptr<UiFactory> unbound = UiFactory::Create(stage.Container);
    EXPECT_EQ(unbound->DefaultCanvas(), nullptr);
    brindle::GameObject* atRoot = unbound->Create(spark().Build());
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->GetTransform().Parent(), nullptr);

    brindle::Canvas& defaultCanvas = stage.Scene.CreateGameObject("DefaultCanvas").AddComponent<brindle::Canvas>();
    stage.Container.BindInstance(defaultCanvas);
    // A second factory is made once the canvas is bound, so that its creation can pick the canvas
    // up from the container.
    std::unique_ptr<UiFactory> bound = UiFactory::Create(stage.Container);
    brindle::GameObject* onCanvas = bound->Create(spark().Build());
    ASSERT_NE(onCanvas, nullptr);
    EXPECT_EQ(onCanvas->GetTransform().Parent(), &defaultCanvas.GetTransform());
}

TEST_F(ObjectFactoryTest, ExternalTemplatesCopyALiveObjectWithoutCaching) {
    ExternalTemplateFactory factory(services);
    brindle::GameObject& original = stage.Scene.CreateGameObject("Original");
    original.GetTransform().SetPosition({7, 8, 0});
    original.AddComponent<ModelProbe>();

    // The copy takes its name and components from the live object, while the position and the
    // model come from the description.
    brindle::GameObject* copy =
        factory.Create(FactoryDescriptionBuilder::Prototype(&original).Model(3).AtPosition({1, 1, 0}).Build());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    EXPECT_EQ(copy->Name(), "Original");
    EXPECT_EQ(copy->GetTransform().LocalPosition(), brindle::Vector3(1, 1, 0));
    EXPECT_EQ(std::any_cast<int>(copy->GetComponent<ModelProbe>()->models.at(0)), 3);
    // The model went to the copy's probe alone; making a copy must leave the original untouched.
    EXPECT_TRUE(original.GetComponent<ModelProbe>()->models.empty());
    // A live object can change or be destroyed at any time, so it is copied directly and never
    // enters the template cache.
    EXPECT_EQ(factory.CachedCount(), 0u);

    original.Destroy();
    brindle::LogCapture log;
    // Asking for the template's position rules out a missing position as the cause, so the null
    // result comes from the destroyed original.
    EXPECT_EQ(factory.Create(FactoryDescriptionBuilder::Prototype(&original).UseDefaultTemplatePosition().Build()),
              nullptr);
}

TEST_F(ObjectFactoryTest, BulletsNeedAPositionAndStartUnturnedAtTheRootWithTheirWeapon) {
    BulletFactory factory(services);
    brindle::GameObject& parent = stage.Scene.CreateGameObject("Ignored");
    brindle::GameObject& enemy = stage.Scene.CreateGameObject("Enemy");
    WeaponModel weapon;
    weapon.Kind = "bow-1";
    // The description names a parent on purpose, so that the test can show bullets ignoring it.
    // The position is left out, and each use adds it when needed.
    const auto arrow = [&] {
        return FactoryDescriptionBuilder::Object(EFactoryType::Bullet).Kind("Arrow").Parent(&parent).Target(&enemy);
    };

    brindle::LogCapture log;
    // Bullets have a refusal message of their own. The path in it keeps the capital of "Arrow",
    // because it is built from the kind and not from a lower-cased name.
    EXPECT_EQ(factory.Create(arrow().Build()), nullptr);
    EXPECT_TRUE(
        log.Contains(brindle::LogLevel::Debug, "Cant create bullet Prefabs/bullets/Arrow because position is't set"));

    brindle::GameObject* bullet = factory.Create(arrow().Model(weapon).AtPosition({50, 60, 0}).Build());
    ASSERT_NE(bullet, nullptr);
    // The bullet sits at the root despite the parent in its description, so its path does not
    // follow the movement of another object.
    EXPECT_EQ(bullet->GetTransform().Parent(), nullptr);
    EXPECT_EQ(bullet->GetTransform().Position(), brindle::Vector3(50, 60, 0));
    EXPECT_EQ(bullet->GetTransform().Rotation(), 0.0f);
    auto* projectile = bullet->GetComponent<ProjectileProbe>();
    // The projectile is initialised once for each creation, and the reuse below must add exactly
    // one more call.
    EXPECT_EQ(projectile->initializations, 1);
    EXPECT_EQ(projectile->weaponKind, "bow-1");
    EXPECT_EQ(projectile->target.Get(), &enemy);

    // A model of another type does not stop the initialisation. The projectile gets an empty
    // weapon kind, so "bow-1" from its earlier flight does not carry over into the next one.
    factory.InitOnReuse(*bullet, arrow().Model(std::string("not a weapon")).AtPosition({0, 0, 0}).Build());
    EXPECT_EQ(projectile->initializations, 2);
    EXPECT_EQ(projectile->weaponKind, "");
}

}  // namespace
}  // namespace brindlemark
