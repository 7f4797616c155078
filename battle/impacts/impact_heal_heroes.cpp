/*
 * Does its whole work in start: it checks that the defender is still standing, rolls the amount,
 * heals and shows the effect.
 */
#include "battle/impacts/impact_heal_heroes.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/effects/effects_manager.hpp"
#include "engine/core/random.hpp"

#include <algorithm>

namespace brindlemark {

void ImpactHealHeroes::start() {
    CharacterBehaviour* character = target();
    if (!character || !character->ModelPtr()) return;
    InteractiveProperty<int>& health = character->Model().Health;
    // A defender that fell in this battle stays down until the battle is over.
    if (health.Value <= 0) return;
    float spread = 0.0f;
    if (_model.Offset > 0.0f) {
        // Offset is a share of Value: a Value of 20 with an Offset of 0.25 gives a width of 5, so
        // the heal lies between 15 and 25.
        const float width = _model.Value * _model.Offset;
        spread = brindle::Random::Shared().Range(-width, width);
    }
    // The minimum is applied after the fraction is cut off, so a rolled 0.6 becomes 0 and then 1.
    const int heal = std::max(static_cast<int>(_model.Value + spread), 1);
    health.Value = std::min(health.Value + heal, health.MaxValue);
    if (_services.Effects) _services.Effects->CreateSpellEffect(character->GetGameObject(), "HealHeroes");
}

}  // namespace brindlemark
