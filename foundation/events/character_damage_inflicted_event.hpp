#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/models/impact_model.hpp"
#include "foundation/models/weapon_model.hpp"

#include <optional>
#include <utility>

namespace brindlemark {

class CharacterBehaviour;

/// A weapon or an impact hit a character; exactly one of the two is set.
class CharacterDamageInflictedEvent {
public:
    CharacterDamageInflictedEvent(brindle::Ref<CharacterBehaviour> character, brindlemark::WeaponModel weaponModel)
        : WeaponModel(std::move(weaponModel)), Character(std::move(character)) {}
    CharacterDamageInflictedEvent(brindle::Ref<CharacterBehaviour> character, brindlemark::ImpactModel impactModel)
        : ImpactModel(std::move(impactModel)), Character(std::move(character)) {}

    std::optional<brindlemark::WeaponModel> WeaponModel;
    std::optional<brindlemark::ImpactModel> ImpactModel;
    brindle::Ref<CharacterBehaviour> Character;
};

}  // namespace brindlemark
