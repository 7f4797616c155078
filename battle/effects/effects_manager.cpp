/*
 * Turns requests for effects into template names and factory descriptions. The creation methods
 * differ in the folder prefix, the parent and the place they choose, and all of them go through
 * create, which asks the pool factory for the object. Release is the way back: it hides a pooled
 * effect and destroys any other.
 */
#include "battle/effects/effects_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/effects/effect_repeat_script.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/pool_object.hpp"

namespace brindlemark {

EffectsManager::EffectsManager(ObjectFactory& factory, EventService& eventService) : _factory(factory, eventService) {}

std::unique_ptr<EffectsManager> EffectsManager::Create(brindle::Container& container) {
    return std::make_unique<EffectsManager>(container.Resolve<ObjectFactory>(), container.Resolve<EventService>());
}

// The result becomes the last part of an "ElementalDamage/" template name, so a changed spelling
// here asks for a different template. A value outside the enum also ends up as "None".
const char* EffectsManager::ElementName(ESpecialDamageType element) {
    switch (element) {
        case ESpecialDamageType::Fire:
            return "Fire";
        case ESpecialDamageType::Ice:
            return "Ice";
        case ESpecialDamageType::Poison:
            return "Poison";
        case ESpecialDamageType::None:
            break;
    }
    return "None";
}

void EffectsManager::Release(brindle::GameObject& effect) {
    // Both tests matter: an effect may have no PoolObject, or have one without an owner, and in
    // either case there is no pool to hide it into.
    if (auto* pooled = effect.GetComponent<PoolObject>(); pooled && pooled->Owner()) {
        pooled->Hide();
        return;
    }
    effect.Destroy();
}

// The parent decides how position is read: with one it is an ordinary position override under that
// parent, without one it is a world position. The result is whatever the factory returns, null
// included.
brindle::GameObject* EffectsManager::create(const std::string& templateName, brindle::Vector3 position,
                                            brindle::GameObject* parent, std::string_view weaponKind) {
    FactoryDescriptionBuilder builder = FactoryDescriptionBuilder::Object(EFactoryType::FX);
    // The pool key is the whole template name: effects of one kind in two folders are different objects.
    builder.Kind(templateName)
        .Template(templateName)
        .PositionStyle(parent ? EPositionSettings::OverridePosition : EPositionSettings::OverrideWorldPosition)
        .AtPosition(position)
        .Parent(parent);
    if (!weaponKind.empty()) builder.WeaponEffectPosition(weaponKind);
    return _factory.Create(builder.Build());
}

void EffectsManager::CreateEffectAtPosition(brindle::Vector3 position, const std::string& effectKind,
                                            std::string_view weaponKind) {
    // An empty kind means no effect is wanted; without this check the bare folder name "Shoots/"
    // would be requested as a template.
    if (effectKind.empty()) return;
    create("Shoots/" + effectKind, position, nullptr, weaponKind);
}

EffectRepeatScript* EffectsManager::CreateElementalEffect(CharacterBehaviour& target, ESpecialDamageType effectKind) {
    brindle::GameObject* effect =
        create(std::string("ElementalDamage/") + ElementName(effectKind), target.GetTransform().Position(), nullptr);
    if (!effect) return nullptr;
    // The effect is created unparented at the character's world position and attached afterwards,
    // so from here on it moves with the character.
    effect->GetTransform().SetParent(&target.GetTransform(), true);
    // Null also when the effect has no EffectRepeatScript, so callers must test the result even if
    // the template exists.
    return effect->GetComponent<EffectRepeatScript>();
}

brindle::GameObject* EffectsManager::CreatePersonalEffect(CharacterBehaviour& target, const std::string& effectKind) {
    if (effectKind.empty()) return nullptr;
    // No folder prefix is added, so effectKind must be the whole template name. The position is
    // taken once: a character at height 10 gets its effect at 55, and the effect does not follow
    // it.
    return create(effectKind, target.GetTransform().Position() + brindle::Vector3(0.0f, PERSONAL_EFFECT_HEIGHT, 0.0f),
                  nullptr);
}

brindle::GameObject* EffectsManager::CreateSpellEffect(brindle::GameObject& target, const std::string& effectKind) {
    if (effectKind.empty()) return nullptr;
    return create("Spells/" + effectKind, {}, &target);
}

brindle::GameObject* EffectsManager::CreateSpellEffect(brindle::Vector3 position, const std::string& effectKind) {
    if (effectKind.empty()) return nullptr;
    return create("Spells/" + effectKind, position, nullptr);
}

}  // namespace brindlemark
