#pragma once

#include "engine/core/vector3.hpp"
#include "foundation/factories/pool_factory.hpp"
#include "foundation/models/enums/e_special_damage_type.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace brindle {
class Container;
class GameObject;
}  // namespace brindle

namespace brindlemark {

class CharacterBehaviour;
class EffectRepeatScript;
class EventService;
class ObjectFactory;

/// Puts the battle's short-lived visuals on stage (a container singleton): shot and explosion flashes, elemental
/// auras, stun stars, spell effects. Every effect comes from an FX template ("Prefabs/fx/...") through the
/// manager's own pool, keyed by the whole template name, so "Shoots/FxIce" and "Spells/FxIce" never share a pool.
/// The pools are dropped whenever a battle ends. A template that is missing, or a full pool, gives no effect
/// (nullptr); every caller checks. Main thread only.
class EffectsManager {
public:
    /// Height above a character at which its personal effects (stun stars) appear, world units.
    static constexpr float PERSONAL_EFFECT_HEIGHT = 45.0f;

    /// Both must outlive the manager.
    EffectsManager(ObjectFactory& factory, EventService& eventService);
    static std::unique_ptr<EffectsManager> Create(brindle::Container& container);

    /// "Shoots/" + effectKind at a world position, moved to the muzzle of a mortar weapon kind.
    void CreateEffectAtPosition(brindle::Vector3 position, const std::string& effectKind,
                                std::string_view weaponKind = {});
    /// "ElementalDamage/" + the element's name at the character's position, attached to it (keeping that place).
    EffectRepeatScript* CreateElementalEffect(CharacterBehaviour& target, ESpecialDamageType effectKind);
    /// effectKind at the character's position + PERSONAL_EFFECT_HEIGHT up; not attached.
    brindle::GameObject* CreatePersonalEffect(CharacterBehaviour& target, const std::string& effectKind);
    /// "Spells/" + effectKind as a child of target at its local origin.
    brindle::GameObject* CreateSpellEffect(brindle::GameObject& target, const std::string& effectKind);
    /// "Spells/" + effectKind at a world position.
    brindle::GameObject* CreateSpellEffect(brindle::Vector3 position, const std::string& effectKind);

    /// Sends an effect back to its pool, or destroys it when no pool holds it.
    static void Release(brindle::GameObject& effect);
    /// The name of an element as effect templates spell it ("None", "Fire", "Ice", "Poison").
    static const char* ElementName(ESpecialDamageType element);

    /// The pool of effects of one template name ("Shoots/FxIce"), or nullptr (tests).
    const Pool* FindPool(std::string_view templateName) const { return _factory.FindPool(templateName); }

private:
    brindle::GameObject* create(const std::string& templateName, brindle::Vector3 position, brindle::GameObject* parent,
                                std::string_view weaponKind = {});

    PoolFactory _factory;
};

}  // namespace brindlemark
