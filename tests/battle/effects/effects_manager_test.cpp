/*
 * Runs EffectsManager against a stage whose four effect templates are inline JSON, so a test can
 * tell from an object's name which template it was made from. Effects are created through the
 * manager, then checked by returned pointer, by transform, or through the pool found under a
 * folder-and-name key such as "Shoots/FxIce". The fixture's members build on each other: the stage
 * supplies services and events, the factory uses the services, and the manager uses the factory
 * and the events. A message sent on the stage's events therefore reaches the manager, which is how
 * the last test empties the pools.
 */
#include "battle/effects/effects_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/battle_types.hpp"
#include "battle/effects/effect_repeat_script.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/pool.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

// A character with no services: only its place matters here.
CharacterBehaviour& bareCharacter(testing::Stage& stage, brindle::GameObject& object) {
    // The empty injector has to be in place before AddComponent, so that the character is added
    // without the container filling it. The container's injector is put back right after, so that
    // components added later go through the container again.
    stage.Scene.SetComponentInjector({});
    CharacterBehaviour& character = object.AddComponent<CharacterBehaviour>();
    stage.Scene.SetComponentInjector([&stage](brindle::Component& c) { stage.Container.InjectComponent(c); });
    return character;
}

// Shot and spell share the file name FxIce but carry different object names; that difference is
// what makes a mix-up of their pools visible.
constexpr const char* SHOT_ICE = R"({ "name": "ShotIce" })";
constexpr const char* SPELL_ICE = R"({ "name": "SpellIce" })";
constexpr const char* STARS = R"({ "name": "Stars" })";
constexpr const char* FIRE = R"({ "name": "Fire", "components": [ { "type": "EffectRepeatScript" } ] })";

class EffectsManagerTest : public ::testing::Test {
protected:
    EffectsManagerTest() : factory(stage.Services()), effects(factory, stage.Events) {}

    CharacterBehaviour& character(brindle::Vector3 position) {
        brindle::GameObject& object = stage.Scene.CreateGameObject("Character");
        object.GetTransform().SetPosition(position);
        return bareCharacter(stage, object);
    }

    testing::Stage stage{{{"Prefabs/fx/Shoots/FxIce.json", SHOT_ICE},
                          {"Prefabs/fx/Spells/FxIce.json", SPELL_ICE},
                          {"Prefabs/fx/FxStun.json", STARS},
                          {"Prefabs/fx/ElementalDamage/Fire.json", FIRE}},
                         registerBattleTypes};
    ObjectFactory factory;
    EffectsManager effects;
};

TEST_F(EffectsManagerTest, EffectsOfOneKindInTwoFoldersNeverShareAPool) {
    effects.CreateEffectAtPosition({10, 20, 0}, "FxIce");
    brindle::GameObject* spell = effects.CreateSpellEffect(brindle::Vector3{30, 40, 0}, "FxIce");
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->Name(), "SpellIce");
    const Pool* shots = effects.FindPool("Shoots/FxIce");
    const Pool* spells = effects.FindPool("Spells/FxIce");
    ASSERT_NE(shots, nullptr);
    ASSERT_NE(spells, nullptr);
    ASSERT_EQ(shots->Count(), 1u);
    EXPECT_EQ(shots->Objects()[0]->Name(), "ShotIce");
    EXPECT_EQ(shots->Objects()[0]->GetTransform().Position(), (brindle::Vector3{10, 20, 0}));

    // A spell effect that went back to its pool is handed out again, never a shot's.
    EffectsManager::Release(*spell);
    // The released object comes back as the same pointer and the count below stays at 1: reuse
    // does not grow the pool.
    EXPECT_EQ(effects.CreateSpellEffect(brindle::Vector3{0, 0, 0}, "FxIce"), spell);
    EXPECT_EQ(spells->Count(), 1u);
}

TEST_F(EffectsManagerTest, PlacesEachKindOfEffect) {
    CharacterBehaviour& target = character({100, 50, 0});

    brindle::GameObject* stars = effects.CreatePersonalEffect(target, "FxStun");
    ASSERT_NE(stars, nullptr);
    // The stars appear 45 above the character's position: 50 + 45 = 95, with x unchanged.
    EXPECT_EQ(stars->GetTransform().Position(), (brindle::Vector3{100, 95, 0}));
    EXPECT_EQ(stars->GetTransform().Parent(), nullptr) << "stun stars are not attached";

    brindle::GameObject* onTarget = effects.CreateSpellEffect(target.GetGameObject(), "FxIce");
    ASSERT_NE(onTarget, nullptr);
    EXPECT_EQ(onTarget->GetTransform().Parent(), &target.GetTransform());
    EXPECT_EQ(onTarget->GetTransform().LocalPosition(), (brindle::Vector3{0, 0, 0}));

    EffectRepeatScript* aura = effects.CreateElementalEffect(target, ESpecialDamageType::Fire);
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->GetTransform().Parent(), &target.GetTransform());
    EXPECT_EQ(aura->GetTransform().Position(), (brindle::Vector3{100, 50, 0}));
    target.GetTransform().SetPosition({200, 50, 0});
    EXPECT_EQ(aura->GetTransform().Position(), (brindle::Vector3{200, 50, 0})) << "the aura follows its character";
}

TEST_F(EffectsManagerTest, AMissingTemplateGivesNoEffect) {
    CharacterBehaviour& target = character({0, 0, 0});
    // The stage holds an elemental template for Fire and none for Poison, so the caller gets null
    // and must be ready for it.
    EXPECT_EQ(effects.CreateElementalEffect(target, ESpecialDamageType::Poison), nullptr);
    EXPECT_EQ(effects.CreateSpellEffect(target.GetGameObject(), "Nowhere"), nullptr);
    EXPECT_EQ(effects.CreatePersonalEffect(target, ""), nullptr);
}

TEST_F(EffectsManagerTest, ABattleEndDropsThePools) {
    effects.CreateEffectAtPosition({0, 0, 0}, "FxIce");
    // The Ref is taken before the event because the pool cannot be found afterwards. It tests
    // false once its object is destroyed, where a raw pointer would dangle.
    brindle::Ref<brindle::GameObject> shot(effects.FindPool("Shoots/FxIce")->Objects()[0]);
    stage.Events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    stage.Scene.FlushDestroyed();
    EXPECT_FALSE(shot);
    EXPECT_EQ(effects.FindPool("Shoots/FxIce"), nullptr);
}

}  // namespace
}  // namespace brindlemark
