/*
 * Fills the upgrade window by setting a defender's current level against its next one. Opening the
 * window stores the model and record, and fill() derives everything shown from those two. A click
 * only asks the manager for the upgrade; the window changes when the upgraded event brings the new
 * model and record, which are stored before fill() runs again. Skill rows are matched between the
 * levels by class and, for damage skills, by floor.
 */
#include "ui/tower_menu/defender_upgrade_behaviour.hpp"

#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/defender_upgraded_event.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/models/armor_penetration_skill_model.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "foundation/models/elemental_skill_model.hpp"
#include "foundation/models/stun_skill_model.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/defenders_manager.hpp"
#include "ui/tower_menu/defender_portrait.hpp"
#include "ui/tower_menu/tower_menu_defender_info_params.hpp"

#include <array>

namespace brindlemark {

namespace {

/// A skill's percentage and the keys that show it; none for a class without a row.
struct SkillRow {
    // A fraction, not a whole percentage: fillSkillRow multiplies it by 100 for display.
    float Percent = 0.0f;
    const char* TitleKey = nullptr;
    // Index into the icons array of fillSkillRow; -1 leaves the row's image key as it was.
    int Icon = -1;
};

// Icons by index: mortar, ballista, rifle, bow, elemental, penetration, stun.
SkillRow rowOf(const SkillModel& skill) {
    // The damage skill's floor, 0 to 3, picks both the title key and the icon, so floor 2 gives
    // "skill-rifle-info" and icon 2. The keys here and the first four icons in fillSkillRow must
    // keep the same order.
    if (const auto* d = dynamic_cast<const DamageSkillModel*>(&skill)) {
        static constexpr std::array<const char*, 4> keys{"skill-mortar-info", "skill-ballista-info", "skill-rifle-info",
                                                         "skill-bow-info"};
        const int floor = static_cast<int>(d->Floor);
        // A floor outside the table still shows its percentage, but with no title key and no icon.
        if (floor < 0 || floor > 3) return {d->AddDamagePercent};
        return {d->AddDamagePercent, keys[floor], floor};
    }
    if (const auto* e = dynamic_cast<const ElementalSkillModel*>(&skill))
        return {e->AddChancePercent, "skill-elemental-info", 4};
    if (const auto* p = dynamic_cast<const ArmorPenetrationSkillModel*>(&skill))
        return {p->PenetrationPercent, "skill-penetration-info", 5};
    if (const auto* s = dynamic_cast<const StunSkillModel*>(&skill)) return {s->AddChancePercent, "skill-stun-info", 6};
    return {};
}

/// Same class, and for damage skills the same floor.
bool sameSkill(const SkillModel& a, const SkillModel& b) {
    // Past this test both skills carry the same tag, so the casts below only separate damage
    // skills, which must also agree on the floor, from the rest, which already match.
    if (a.TypeTag() != b.TypeTag()) return false;
    const auto* da = dynamic_cast<const DamageSkillModel*>(&a);
    const auto* db = dynamic_cast<const DamageSkillModel*>(&b);
    return !da || !db || da->Floor == db->Floor;
}

template <class T>
void enable(const brindle::Ref<T>& component, bool enabled) {
    if (T* c = component.Get()) c->SetEnabled(enabled);
}

}  // namespace

// The base runs first, because the subscription at the end uses an inherited member.
void DefenderUpgradeBehaviour::Inject(brindle::Container& container) {
    UpgradeWindowBehaviour::Inject(container);
    _uiFactory = &container.Resolve<UiFactory>();
    _defendersManager = &container.Resolve<DefendersManager>();
    _subscriptions->Subscribe(this, &DefenderUpgradeBehaviour::handleDefenderUpgraded);
}

bool DefenderUpgradeBehaviour::UpgradePossible(const BalanceService& balanceService,
                                               const GameModelService& gameModelService, const DefenderModel& model,
                                               const DefenderPersistentModel& persistent) {
    // Tested first, so no level past the last one is looked up.
    if (persistent.UpgradeLevel >= balanceService.GetDefenderMaxUpgradeLevel(model.Kind)) return false;
    // The requirement is read from the next level's model, not the current one: a defender at
    // level 2 needs the player level stated for level 3. A missing model counts as not possible.
    const std::optional<DefenderModel> next = balanceService.GetDefenderModel(model.Kind, persistent.UpgradeLevel + 1);
    return next && gameModelService.PlayerModel.Properties.Level >= next->PlayerLevelRequired;
}

void DefenderUpgradeBehaviour::handleInitialize() {
    // The pointer form of any_cast gives null for an empty parameter or another type instead of
    // throwing. After the early return _model stays empty, so clicks and upgrade events do
    // nothing.
    const auto* params = std::any_cast<TowerMenuDefenderInfoParams>(&Parameter);
    if (!params || !params->DefenderPersistent) {
        LogUtil::Error("The defender upgrade window was opened without an owned defender");
        return;
    }
    _model = params->DefenderModel;
    _persistent = params->DefenderPersistent;
    fill();
}

void DefenderUpgradeBehaviour::HandleUpgradeButtonClick() {
    if (_model) _defendersManager->UpgradeDefender(_model->Kind);
}

bool DefenderUpgradeBehaviour::handleDefenderUpgraded(const DefenderUpgradedEvent& message) {
    // Upgrades of other kinds, or any that arrive before the window has a defender, leave it
    // unchanged.
    if (!_model || message.NewModel.Kind != _model->Kind) return true;
    _model = message.NewModel;
    _persistent = message.NewPersistent;
    fill();
    return true;
}

// Needs both _model and _persistent set; the two callers assign them just before.
void DefenderUpgradeBehaviour::fill() {
    const DefenderModel& current = *_model;
    const int level = _persistent->UpgradeLevel;
    const int maxLevel = _balanceService->GetDefenderMaxUpgradeLevel(current.Kind);
    std::optional<DefenderModel> next;
    if (level < maxLevel) next = _balanceService->GetDefenderModel(current.Kind, level + 1);
    // At the last level, or when the next model is missing, the current model is compared with
    // itself. The differences then come out as zero and no suffix is added. Both choices are
    // existing objects, so the reference makes no copy.
    const DefenderModel& compared = next ? *next : current;

    Header header;
    header.Family = "defender";
    header.Kind = current.Kind;
    header.UpgradeLevel = level;
    header.MaxUpgradeLevel = maxLevel;
    header.NextLevelRequired = compared.PlayerLevelRequired;
    // The price belongs to the level being bought, hence level + 1; at the last level the header
    // keeps its default.
    if (level < maxLevel) header.Price = _balanceService->GetDefenderUpgradePrice(current.Kind, level + 1);
    fillHeader(header);

    // Each refresh makes the portrait anew. When there is none, the avatar keeps the sprite it
    // has.
    if (brindle::Image* avatar = Avatar.Get())
        if (auto portrait = DefenderPortrait::Make(*_uiFactory, current.Kind)) avatar->SetSprite(std::move(portrait));

    if (brindle::Text* health = HealthValue.Get()) {
        const int now = current.Health.MaxValue;
        const int then = compared.Health.MaxValue;
        std::string value = std::to_string(now);
        // With 100 health now and 120 at the next level, the text is "100" followed by the suffix
        // made from "20".
        if (then != now) value += Suffix(std::to_string(then - now));
        health->SetText(value);
    }

    // All three rows are hidden first, since the window is refilled in place and a row shown by an
    // earlier fill would otherwise remain when the new model has fewer skills.
    for (int row = 0; row < 3; ++row) {
        const brindle::Ref<brindle::Text>* titles[] = {&SecondTitle, &ThirdTitle, &FourthTitle};
        const brindle::Ref<brindle::Image>* images[] = {&SecondImage, &ThirdImage, &FourthImage};
        const brindle::Ref<brindle::Text>* values[] = {&SecondValue, &ThirdValue, &FourthValue};
        enable(*titles[row], false);
        enable(*images[row], false);
        enable(*values[row], false);
    }
    // The next level's skills in order; the fourth row takes a third skill, so none goes unseen.
    for (size_t i = 0; i < compared.Skills.size() && i < 3; ++i) fillSkillRow(static_cast<int>(i), *compared.Skills[i]);
}

// Takes a row from 0 to 2 and a skill of the compared level, and looks up its counterpart in
// _model for the current value.
void DefenderUpgradeBehaviour::fillSkillRow(int row, const SkillModel& next) {
    const brindle::Ref<brindle::Text>* titles[] = {&SecondTitle, &ThirdTitle, &FourthTitle};
    const brindle::Ref<brindle::Image>* images[] = {&SecondImage, &ThirdImage, &FourthImage};
    const brindle::Ref<brindle::Text>* values[] = {&SecondValue, &ThirdValue, &FourthValue};
    // The order must match the icon numbers given by rowOf: 0 to 3 for the damage floors, then
    // elemental, penetration and stun.
    const std::string* icons[] = {&MortarIcon,    &BallistaIcon,         &RifleIcon, &BowIcon,
                                  &ElementalIcon, &ArmorPenetrationIcon, &StunIcon};

    const SkillRow shown = rowOf(next);
    // Stays zero when the current level lacks the skill, so a skill gained at the next level reads
    // "+0%" with its whole percentage as the suffix.
    float currentPercent = 0.0f;
    for (const ClonePtr<SkillModel>& skill : _model->Skills) {
        if (skill && sameSkill(*skill, next)) {
            currentPercent = rowOf(*skill).Percent;
            break;
        }
    }
    // Both values are rounded before they are subtracted, so the numbers on screen add up. For
    // 0.124 and 0.136 the row shows 12 with a difference of 2, whereas rounding the difference
    // itself would give 1.
    const int now = brindle::RoundToInt(currentPercent * 100.0f);
    const int then = brindle::RoundToInt(shown.Percent * 100.0f);

    enable(*titles[row], true);
    enable(*images[row], true);
    enable(*values[row], true);
    if (brindle::Text* title = titles[row]->Get(); title && shown.TitleKey)
        title->SetText(_localizationService->Localize(shown.TitleKey));
    if (brindle::Image* image = images[row]->Get(); image && shown.Icon >= 0) image->SpriteKey = *icons[shown.Icon];
    if (brindle::Text* value = values[row]->Get()) {
        std::string text = "+" + std::to_string(now) + "%";
        if (then != now) text += Suffix(std::to_string(then - now) + "%");
        value->SetText(text);
    }
}

}  // namespace brindlemark
