/*
 * A chained builder collects a factory type, model, kind, position and related settings, and
 * Build() hands them over as one description. The tests pin the template path worked out from
 * those inputs, what becomes of the model and the kind, and how position calls combine. Some calls
 * work on what earlier ones stored: the attacker's marker replaces the position already set, and
 * the weapon effect shift moves it. No object is created from a description here.
 */
#include "foundation/factories/factory_description_builder.hpp"

#include "engine/scene/scene.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/enemy_model.hpp"
#include "foundation/models/tower_zone_model.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Race is fixed to Human, so the enemy paths in these tests share the "Prefabs/enemies/Human"
// folder and differ by level, type and kind.
EnemyModel enemy(EEnemyType type, int level, std::string kind) {
    EnemyModel model;
    model.Race = EEnemyRace::Human;
    model.Type = type;
    model.Level = level;
    model.Kind = std::move(kind);
    return model;
}

// Only the zone type and the level are filled in, because the floor path is made from those two:
// Bow with level 3 gives "BowFloor_3".
TowerZoneModel floorOf(EZoneType type, int level) {
    TowerZoneModel model;
    model.ZoneType = type;
    model.Level = level;
    return model;
}

DefenderModel defender(std::string kind) {
    DefenderModel model;
    model.Kind = std::move(kind);
    return model;
}

struct PathCase {
    const char* name;
    // Storing a function instead of a finished builder means each builder is made only when its
    // own case runs.
    std::function<FactoryDescriptionBuilder()> builder;
    const char* path;
};

TEST(FactoryDescriptionBuilderTest, TemplatePaths) {
    // The rows cover three sources of a path. A model or a type can supply it, so level 2, Ranged
    // and "archer" give "Level_2/Ranged_archer". A name set with Template() wins over the model
    // and is lower-cased, while the folder in front of it and a kind keep their case. UI, FX and
    // Town have no path of their own, so without a name the result is an empty string, even when a
    // kind is set.
    const std::vector<PathCase> cases = {
        {"ranged human enemy",
         [] { return FactoryDescriptionBuilder::FromModel(enemy(EEnemyType::Ranged, 2, "archer")); },
         "Prefabs/enemies/Human/Level_2/Ranged_archer"},
        {"chargable enemy keeps the kind's case",
         [] { return FactoryDescriptionBuilder::FromModel(enemy(EEnemyType::Chargable, 5, "Ram")); },
         "Prefabs/enemies/Human/Level_5/Chargable_Ram"},
        {"bow floor", [] { return FactoryDescriptionBuilder::FromModel(floorOf(EZoneType::Bow, 3)); },
         "Prefabs/tower/BowFloor_3"},
        {"mortar floor", [] { return FactoryDescriptionBuilder::FromModel(floorOf(EZoneType::Mortar, 1)); },
         "Prefabs/tower/MortarFloor_1"},
        {"defender", [] { return FactoryDescriptionBuilder::FromModel(defender("Knight-2")); },
         "Prefabs/defenders/Knight-2"},
        {"bullet by kind", [] { return FactoryDescriptionBuilder::Object(EFactoryType::Bullet).Kind("Arrow"); },
         "Prefabs/bullets/Arrow"},
        {"tower back", [] { return FactoryDescriptionBuilder::Object(EFactoryType::TowerBack); },
         "Prefabs/Tower/TowerBackPart"},
        {"explicit name is lower-cased, kind is not",
         [] { return FactoryDescriptionBuilder::Object(EFactoryType::FX).Template("Hit/BigBang").Kind("Boom"); },
         "Prefabs/fx/hit/bigbang"},
        {"screen key keeps its backslash",
         [] { return FactoryDescriptionBuilder::Object(EFactoryType::UI).Template("TowerMenu\\Menu"); },
         "Prefabs/ui/towermenu\\menu"},
        {"an explicit name beats the model's path",
         [] { return FactoryDescriptionBuilder::FromModel(defender("Knight")).Template("Special"); },
         "Prefabs/defenders/special"},
        {"tower back with a name has an empty folder",
         [] { return FactoryDescriptionBuilder::Object(EFactoryType::TowerBack).Template("Wall"); }, "Prefabs//wall"},
        {"ui without a name", [] { return FactoryDescriptionBuilder::Object(EFactoryType::UI).Kind("x"); }, ""},
        {"fx without a name", [] { return FactoryDescriptionBuilder::Object(EFactoryType::FX); }, ""},
        {"town without a name", [] { return FactoryDescriptionBuilder::Object(EFactoryType::Town); }, ""},
    };
    for (const PathCase& c : cases) EXPECT_EQ(c.builder().Build().TemplateName, c.path) << c.name;
}

TEST(FactoryDescriptionBuilderTest, ModelsKindsAndPrototypes) {
    const FactoryDescription enemyDescription =
        FactoryDescriptionBuilder::FromModel(enemy(EEnemyType::Melee, 1, "orc")).Build();
    // The description takes its kind from the model. An enemy passes on its own kind, while a
    // floor gives its level as text, so level 4 becomes "4" further down.
    EXPECT_EQ(enemyDescription.Kind, "orc");
    ASSERT_NE(ModelAs<EnemyModel>(enemyDescription.Model), nullptr);
    EXPECT_EQ(ModelAs<EnemyModel>(enemyDescription.Model)->Kind, "orc");

    const FactoryDescription floorDescription =
        FactoryDescriptionBuilder::FromModel(floorOf(EZoneType::Rifle, 4)).Build();
    EXPECT_EQ(floorDescription.Kind, "4");
    EXPECT_NE(ModelAs<TowerZoneModel>(floorDescription.Model), nullptr);
    // Asking for the wrong model type gives a null pointer, so a receiver can probe for the type
    // it handles and must check the result before using it.
    EXPECT_EQ(ModelAs<EnemyModel>(floorDescription.Model), nullptr);

    brindle::Scene scene;
    brindle::GameObject& prototype = scene.CreateGameObject("Original");
    // With a live object as the source there is no template to look up, so the name "Ignored" is
    // dropped and TemplateName stays empty. The kind is still carried.
    const FactoryDescription copy =
        FactoryDescriptionBuilder::Prototype(&prototype).Template("Ignored").Kind("k").Build();
    EXPECT_EQ(copy.TemplateName, "");
    EXPECT_EQ(copy.Prototype.Get(), &prototype);
    EXPECT_EQ(copy.Kind, "k");

    auto shared = std::make_shared<DefenderModel>(defender("Mage"));
    const FactoryDescription sharedModel = FactoryDescriptionBuilder::Object(EFactoryType::UI).Model(shared).Build();
    // A model handed over as a shared_ptr is not copied: ModelAs returns the address of the same
    // object, so the caller and the receiver see each other's changes.
    EXPECT_EQ(ModelAs<DefenderModel>(sharedModel.Model), shared.get());
}

TEST(FactoryDescriptionBuilderTest, PositionSettings) {
    // The default style is OverridePosition, yet no position is set. ObjectFactory refuses such a
    // description, so callers must either give a position or choose the template's own.
    const FactoryDescription plain = FactoryDescriptionBuilder::Object(EFactoryType::FX).Build();
    EXPECT_EQ(plain.PositionSettings, EPositionSettings::OverridePosition);
    EXPECT_FALSE(plain.Position.has_value());

    // Asking for the template's position after AtPosition changes the style, so the coordinates
    // given before it no longer decide the placement.
    const FactoryDescription templatePlaced =
        FactoryDescriptionBuilder::Object(EFactoryType::FX).AtPosition({1, 2, 3}).UseDefaultTemplatePosition().Build();
    EXPECT_EQ(templatePlaced.PositionSettings, EPositionSettings::UseTemplatePosition);

    // The style is set first here, and the later AtPosition must not put it back to the default.
    const FactoryDescription world = FactoryDescriptionBuilder::Object(EFactoryType::FX)
                                         .PositionStyle(EPositionSettings::OverrideWorldPosition)
                                         .AtPosition({4, 5, 6})
                                         .Build();
    EXPECT_EQ(world.PositionSettings, EPositionSettings::OverrideWorldPosition);
    EXPECT_EQ(world.Position, brindle::Vector3(4, 5, 6));
}

// The struct derives from nothing, so Attacker() accepts a view for its GetBulletMarker() and not
// for its base class.
struct FakeView {
    brindle::Vector3 marker;
    brindle::Vector3 GetBulletMarker() const { return marker; }
};

TEST(FactoryDescriptionBuilderTest, AttackerTakesTheBulletMarkerUnlessItIsZero) {
    const auto at = [](brindle::Vector3 marker) {
        return FactoryDescriptionBuilder::Object(EFactoryType::Bullet)
            .AtPosition({1, 1, 1})
            .Attacker(FakeView{marker})
            .Build()
            .Position;
    };
    EXPECT_EQ(at({30, 40, 0}), brindle::Vector3(30, 40, 0));
    // A zero marker counts as having no marker, so the position set earlier, (1, 1, 1), is kept. A
    // view whose marker really lies at the origin is therefore treated the same way.
    EXPECT_EQ(at(brindle::Vector3::Zero()), brindle::Vector3(1, 1, 1));
}

TEST(FactoryDescriptionBuilderTest, WeaponEffectPositionMovesMortarEffects) {
    struct Case {
        const char* kind;
        brindle::Vector3 expected;
    };
    // A start with a non-zero z makes the flattening visible: the shifted effects end at z 0,
    // while kinds without a shift keep the 7.
    const brindle::Vector3 start{100, 200, 7};
    // Each of the six mortar kinds has its own shift. For "mortar-1", 100 - 12 gives 88 and 200 +
    // 19 gives 219; for "mortar-6", 100 - 20 gives 80 and 200 + 24 gives 224. An unknown mortar
    // number, another weapon or an empty kind leaves the start untouched.
    const std::vector<Case> cases = {
        {"mortar-1", {88, 219, 0}}, {"mortar-2", {88, 219, 0}}, {"mortar-3", {88, 229, 0}},
        {"mortar-4", {86, 221, 0}}, {"mortar-5", {88, 221, 0}}, {"mortar-6", {80, 224, 0}},
        {"mortar-7", start},        {"bow-1", start},           {"", start},
    };
    for (const Case& c : cases) {
        const auto position = FactoryDescriptionBuilder::Object(EFactoryType::FX)
                                  .AtPosition(start)
                                  .WeaponEffectPosition(c.kind)
                                  .Build()
                                  .Position;
        EXPECT_EQ(position, c.expected) << c.kind;
    }
    // With no position set there is nothing to shift, so the optional stays empty instead of being
    // filled with the bare offset.
    EXPECT_FALSE(FactoryDescriptionBuilder::Object(EFactoryType::FX).WeaponEffectPosition("mortar-1").Build().Position);
}

}  // namespace
}  // namespace brindlemark
