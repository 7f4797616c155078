/*
 * Shows one skill as an icon, a localised description and a formatted value, picking all three by
 * the skill's runtime class. SetModel keeps the skill and calls Refresh, which tries the known
 * classes in turn and hands the first match to setTexts. Inject has to come before anything can be
 * drawn, because Refresh returns early without the localisation service. A class with no branch
 * leaves the widgets as they were.
 */
#include "ui/tower_menu/skill_info_behaviour.hpp"

#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/models/armor_penetration_skill_model.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "foundation/models/elemental_skill_model.hpp"
#include "foundation/models/health_skill_model.hpp"
#include "foundation/models/stun_skill_model.hpp"
#include "foundation/services/localization_service.hpp"

namespace brindlemark {

namespace {
int percent(float fraction) { return brindle::RoundToInt(fraction * 100.0f); }
}  // namespace

void SkillInfoBehaviour::Inject(brindle::Container& container) {
    _localizationService = &container.Resolve<LocalizationService>();
}

void SkillInfoBehaviour::SetModel(const std::any& model) {
    const auto* skill = std::any_cast<ClonePtr<SkillModel>>(&model);
    if (!skill || !skill->get()) return;
    _model = *skill;
    Refresh();
}

// The description is a key that gets localised here, while the value must arrive as finished text.
// An empty icon or description leaves that widget alone; the value is written even when empty.
void SkillInfoBehaviour::setTexts(const std::string& icon, const std::string& description, const std::string& value) {
    if (brindle::Image* image = Icon.Get(); image && !icon.empty()) image->SpriteKey = icon;
    if (brindle::Text* text = Description.Get(); text && !description.empty())
        text->SetText(_localizationService->Localize(description));
    if (brindle::Text* text = Value.Get()) text->SetText(value);
}

void SkillInfoBehaviour::Refresh() {
    const SkillModel* skill = _model.get();
    if (!skill || !_localizationService) return;
    const LocalizationService& l = *_localizationService;
    if (const auto* damage = dynamic_cast<const DamageSkillModel*>(skill)) {
        const std::string value = l.Localize("skill-weapon-value", percent(damage->AddDamagePercent));
        const int floor = static_cast<int>(damage->Floor);
        // A floor type without a line of its own gets only its value.
        if (floor < 0 || floor > 3) return setTexts("", "", value);
        // Both arrays are indexed by the number of the floor type and must keep the same order,
        // which differs from that of the icon fields in the class: floor 2 picks RifleIcon and
        // skill-rifle-info.
        const std::string* icons[] = {&MortarIcon, &BallistaIcon, &RifleIcon, &BowIcon};
        const char* keys[] = {"skill-mortar-info", "skill-ballista-info", "skill-rifle-info", "skill-bow-info"};
        return setTexts(*icons[floor], keys[floor], value);
    }
    if (const auto* elemental = dynamic_cast<const ElementalSkillModel*>(skill))
        return setTexts(ElementalIcon, "skill-elemental-info",
                        l.Localize("skill-elemental-value", percent(elemental->AddChancePercent)));
    if (const auto* penetration = dynamic_cast<const ArmorPenetrationSkillModel*>(skill))
        return setTexts(ArmorPenetrationIcon, "skill-penetration-info",
                        l.Localize("skill-penetration-value", percent(penetration->PenetrationPercent)));
    if (const auto* stun = dynamic_cast<const StunSkillModel*>(skill))
        return setTexts(StunIcon, "skill-stun-info", l.Localize("skill-stun-value", percent(stun->AddChancePercent)));
    if (const auto* health = dynamic_cast<const HealthSkillModel*>(skill))
        return setTexts(HealthIcon, "skill-health-info", l.Localize("skill-health-value", health->MaxHealth));
}

}  // namespace brindlemark
