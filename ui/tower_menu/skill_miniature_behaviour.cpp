/*
 * Picks a sprite key for a skill by its runtime class, and for a damage skill also by its floor
 * type, then writes it to the image. The skill is not kept, so a call made while Icon is unset has
 * no later effect.
 */
#include "ui/tower_menu/skill_miniature_behaviour.hpp"

#include "engine/ui/image.hpp"
#include "foundation/models/armor_penetration_skill_model.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "foundation/models/elemental_skill_model.hpp"
#include "foundation/models/stun_skill_model.hpp"
#include "foundation/util/clone_ptr.hpp"

namespace brindlemark {

void SkillMiniatureBehaviour::SetModel(const std::any& model) {
    const auto* holder = std::any_cast<ClonePtr<SkillModel>>(&model);
    const SkillModel* skill = holder ? holder->get() : nullptr;
    brindle::Image* image = Icon.Get();
    if (!skill || !image) return;
    const std::string* icon = nullptr;
    if (const auto* damage = dynamic_cast<const DamageSkillModel*>(skill)) {
        // Indexed by the number of the floor type: 1 gives BallistaIcon. A number outside 0 to 3
        // leaves icon null, so the sprite stays.
        const std::string* icons[] = {&MortarIcon, &BallistaIcon, &RifleIcon, &BowIcon};
        const int floor = static_cast<int>(damage->Floor);
        if (floor >= 0 && floor <= 3) icon = icons[floor];
    } else if (dynamic_cast<const ElementalSkillModel*>(skill)) {
        icon = &ElementalIcon;
    } else if (dynamic_cast<const ArmorPenetrationSkillModel*>(skill)) {
        icon = &ArmorPenetrationIcon;
    } else if (dynamic_cast<const StunSkillModel*>(skill)) {
        icon = &StunIcon;
    }
    if (icon) image->SpriteKey = *icon;
}

}  // namespace brindlemark
