/*
 * Adds the whole part of Value to a member's health at each application, capped at the maximum: 95
 * of 100 with a Value of 10.7 ends at 100.
 */
#include "battle/impacts/impact_heal.hpp"

#include "battle/ai/character_behaviour.hpp"

#include <algorithm>

namespace brindlemark {

void ImpactHeal::applyMember(CharacterBehaviour& member) {
    if (!member.ModelPtr()) return;
    InteractiveProperty<int>& health = member.Model().Health;
    health.Value = std::min(health.Value + static_cast<int>(GetModel().Value), health.MaxValue);
}

}  // namespace brindlemark
