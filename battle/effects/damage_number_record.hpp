#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/models/enums/e_special_damage_type.hpp"

namespace brindlemark {

class CharacterBehaviour;

/// One hit waiting to be shown: its damage, whom it hit and its element.
struct DamageNumberRecord {
    int Value = 0;
    brindle::Ref<CharacterBehaviour> Target;
    ESpecialDamageType DamageType = ESpecialDamageType::None;
};

}  // namespace brindlemark
