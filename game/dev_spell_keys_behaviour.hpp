#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"

namespace brindle {
class GameObject;
class Input;
}  // namespace brindle

namespace brindlemark {

class GameModelService;
class SpellManager;

/// Development builds only, until the battle has its spells panel: the keys 1 to 5 cast the spell in that spell
/// slot (slot 0 to 4) on the battle sector under the mouse pointer (or with no target, when there is none),
/// spending one of its charges as the panel would. A spell without a charge left is not cast.
class DevSpellKeysBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// Spell slots reachable by key.
    static constexpr int SLOTS = 5;

    void Inject(brindle::Container& container) override;

    /// Casts the spell of a slot on target as a key would; false when there is nothing to cast.
    bool CastSlot(int slot, brindle::GameObject* target);

protected:
    void Update() override;

private:
    brindle::GameObject* sectorUnderPointer() const;

    const brindle::Input* _input = nullptr;
    SpellManager* _spells = nullptr;
    GameModelService* _models = nullptr;
};

}  // namespace brindlemark
