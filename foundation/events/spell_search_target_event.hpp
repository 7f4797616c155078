#pragma once

#include "foundation/models/enums/e_spell_target_type.hpp"

namespace brindlemark {

/// Spell target selection started or stopped, and what the spell targets.
class SpellSearchTargetEvent {
public:
    SpellSearchTargetEvent(bool enableTarget, ESpellTargetType tower) : EnableTarget(enableTarget), Tower(tower) {}

    bool EnableTarget = false;
    ESpellTargetType Tower{};
};

}  // namespace brindlemark
