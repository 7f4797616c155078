/*
 * Compares an owned weapon at its current level with the level above, writing each stat as the
 * present value plus a suffix where the next level differs. The window's parameter supplies the
 * first model and record; later a WeaponUpgradedEvent for the same kind replaces both, and each
 * time fill rebuilds the window from them. A press of the button only passes the kind to the
 * weapons manager, so the texts change when that event arrives. Injection has to precede
 * initialising, because fill reads the sprite cache.
 */
#include "ui/tower_menu/weapon_upgrade_behaviour.hpp"

#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/weapon_upgraded_event.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/util/damage_util.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/weapons_manager.hpp"
#include "ui/tower_menu/tower_menu_weapon_info_params.hpp"

namespace brindlemark {

namespace {

// Turns a fraction into whole percent, so 0.25 becomes 25; callers compare these rounded numbers,
// not the fractions.
int percent(float fraction) { return brindle::RoundToInt(fraction * 100.0f); }
std::string percentText(int value) { return std::to_string(value) + "%"; }
/// Armour penetration as the cards write it.
std::string roman(int penetration) { return penetration <= 0 ? "0" : penetration == 1 ? "I" : "II"; }
bool hasImpact(const WeaponModel& model) { return model.Impact.Type != EImpactType::None; }

void setText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}
template <class T>
void enable(const brindle::Ref<T>& component, bool enabled) {
    if (T* c = component.Get()) c->SetEnabled(enabled);
}

}  // namespace

// The base class goes first because the inherited subscription holder and event service are used
// below.
void WeaponUpgradeBehaviour::Inject(brindle::Container& container) {
    UpgradeWindowBehaviour::Inject(container);
    _spriteCache = &container.Resolve<SpriteCache>();
    _weaponsManager = &container.Resolve<WeaponsManager>();
    _subscriptions->Subscribe(this, &WeaponUpgradeBehaviour::handleWeaponUpgraded);
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::WeaponUpgrade));
}

bool WeaponUpgradeBehaviour::UpgradePossible(const BalanceService& balanceService,
                                             const GameModelService& gameModelService, const WeaponModel& model,
                                             const WeaponPersistentModel& persistent) {
    if (persistent.UpgradeLevel >= balanceService.GetWeaponMaxUpgradeLevel(model.Kind)) return false;
    // The lookup can come back empty, which counts as not possible. With a record at level 3 and a
    // maximum of 5, level 4 is looked up and its PlayerLevelRequired is compared with the player's
    // level.
    const std::optional<WeaponModel> next = balanceService.GetWeaponModel(model.Kind, persistent.UpgradeLevel + 1);
    return next && gameModelService.PlayerModel.Properties.Level >= next->PlayerLevelRequired;
}

void WeaponUpgradeBehaviour::handleInitialize() {
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing.
    // On the early return _model stays empty, and both the button and the event handler test for
    // that.
    const auto* params = std::any_cast<TowerMenuWeaponInfoParams>(&Parameter);
    if (!params || !params->WeaponPersistent) {
        LogUtil::Error("The weapon upgrade window was opened without an owned weapon");
        return;
    }
    _model = params->WeaponModel;
    _persistent = params->WeaponPersistent;
    fill();
}

void WeaponUpgradeBehaviour::HandleUpgradeButtonClick() {
    if (_model) _weaponsManager->UpgradeWeapon(_model->Kind);
}

// Events for other weapon kinds are ignored. Model and record are replaced together before fill,
// so the level in the header and the stats always belong to the same upgrade.
bool WeaponUpgradeBehaviour::handleWeaponUpgraded(const WeaponUpgradedEvent& message) {
    if (!_model || message.NewModel.Kind != _model->Kind) return true;
    _model = message.NewModel;
    _persistent = message.NewPersistent;
    fill();
    return true;
}

// Needs both _model and _persistent to be set, since they are dereferenced without a test; the
// callers make sure of it.
void WeaponUpgradeBehaviour::fill() {
    const WeaponModel& current = *_model;
    const int level = _persistent->UpgradeLevel;
    const int maxLevel = _balanceService->GetWeaponMaxUpgradeLevel(current.Kind);
    std::optional<WeaponModel> nextLevel;
    if (level < maxLevel) nextLevel = _balanceService->GetWeaponModel(current.Kind, level + 1);
    // At the last level, or when the balance has no next model, next refers to current itself.
    // Every comparison below then finds equal values and no suffix is added. nextLevel must stay
    // alive as long as next is used.
    const WeaponModel& next = nextLevel ? *nextLevel : current;

    Header header;
    header.Family = "weapon";
    header.Kind = current.Kind;
    header.UpgradeLevel = level;
    header.MaxUpgradeLevel = maxLevel;
    header.NextLevelRequired = next.PlayerLevelRequired;
    // At the last level there is no next price to ask for, so the header keeps its default one.
    if (level < maxLevel) header.Price = _balanceService->GetWeaponUpgradePrice(current.Kind, level + 1);
    fillHeader(header);

    if (brindle::Image* image = Image.Get()) {
        if (auto sprite = _spriteCache->GetSprite(WEAPON_SPRITES + current.Kind)) {
            // The rectangle is a reference obtained from the sprite, so the size is read before
            // the sprite is moved into the image. A sprite of 20 by 12 pixels gives a size of 80
            // by 48.
            const brindle::PixelRect& rect = sprite->Rect();
            if (auto* transform = image->GetGameObject().GetComponent<brindle::RectTransform>())
                transform->SizeDelta = {rect.Width * 4.0f, rect.Height * 4.0f};
            image->SetSprite(std::move(sprite));
        }
    }

    std::string damage = DamageUtil::DamageToString(current.Damage);
    if (next.Damage != current.Damage) damage += Suffix(DamageUtil::DamageToString(next.Damage - current.Damage));
    setText(DamageValue, damage);
    const int accuracy = percent(current.Accuracy);
    const int nextAccuracy = percent(next.Accuracy);
    std::string accuracyText = percentText(accuracy);
    // Comparing after rounding hides gains too small to see: 0.801 and 0.804 are both 80, so no
    // suffix appears. From 0.75 to 0.8 the text is "75%" with a suffix made from "5%".
    if (nextAccuracy != accuracy) accuracyText += Suffix(percentText(nextAccuracy - accuracy));
    setText(AccuracyValue, accuracyText);

    fillSpecial(current, next);
}

// The next level decides what is shown, so an effect that begins with the next upgrade is already
// visible, starting from zero. Armour penetration takes precedence: when the next level has it,
// the impact is not looked at.
void WeaponUpgradeBehaviour::fillSpecial(const WeaponModel& current, const WeaponModel& next) {
    const bool present = hasImpact(next) || next.ArmorPenetration > 0;
    enable(ImpactValueImage, present);
    enable(ImpactChanceImage, present);
    enable(ImpactValueTitle, present);
    enable(ImpactValueValue, present);
    enable(ImpactChanceValue, present);
    enable(ImpactChanceTitle, present);
    enable(ImpactChanceBg, present);
    enable(ImpactValueBg, present);
    const LocalizationService& l = *_localizationService;
    auto setIcon = [&](const std::string& key) {
        if (brindle::Image* image = ImpactValueImage.Get()) image->SpriteKey = key;
    };
    auto setChance = [&](int now, int then) {
        // For 10 now and 15 then, the text is "10%" followed by the suffix of "5%"; equal values
        // leave the plain percentage.
        std::string text = percentText(now);
        if (then != now) text += Suffix(percentText(then - now));
        setText(ImpactChanceValue, text);
    };

    if (next.ArmorPenetration > 0) {
        setChance(percent(current.ArmorPenetrationChance), percent(next.ArmorPenetrationChance));
        std::string value = roman(current.ArmorPenetration);
        // The suffix names the next level's penetration itself, not a difference.
        if (next.ArmorPenetration != current.ArmorPenetration) value += Suffix(roman(next.ArmorPenetration));
        setText(ImpactValueValue, value);
        setIcon(WeaponEffectPenetration);
        setText(ImpactValueTitle, l.Localize("weapon-info-penetration"));
        return;
    }
    // A weapon with no impact yet counts as a chance of 0, so the whole chance of the next level
    // is shown as the gain.
    const int chance = hasImpact(current) ? percent(current.Impact.ApplyChance) : 0;
    if (next.Impact.Type == EImpactType::ElementalDamage) {
        setChance(chance, percent(next.Impact.ApplyChance));
        // The value shown is the effect's total over its duration, rounded once after multiplying.
        // A value of 4 for a duration of 2.5 gives 10; 5 for 3 gives 15, and the suffix is made
        // from 5.
        const int total = hasImpact(current) ? brindle::RoundToInt(current.Impact.Value * current.Impact.Duration) : 0;
        const int nextTotal = brindle::RoundToInt(next.Impact.Value * next.Impact.Duration);
        std::string value = DamageUtil::DamageToString(total);
        if (nextTotal != total) value += Suffix(DamageUtil::DamageToString(nextTotal - total));
        setText(ImpactValueValue, value);
        switch (next.Impact.Element) {
            case ESpecialDamageType::Fire:
                setIcon(WeaponEffectFire);
                setText(ImpactValueTitle, l.Localize("weapon-info-fire"));
                break;
            case ESpecialDamageType::Ice:
                setIcon(WeaponEffectIce);
                setText(ImpactValueTitle, l.Localize("weapon-info-ice"));
                break;
            case ESpecialDamageType::Poison:
                setIcon(WeaponEffectPoison);
                setText(ImpactValueTitle, l.Localize("weapon-info-poison"));
                break;
            default:
                break;
        }
        return;
    }
    // Durations are rounded before they are compared, so 1.2 and 1.4 both show as 1 without a
    // suffix. The difference goes through the same "duration" text as the value, which keeps the
    // unit wording alike.
    if (next.Impact.Type == EImpactType::Stun) {
        setChance(chance, percent(next.Impact.ApplyChance));
        const int duration = hasImpact(current) ? brindle::RoundToInt(current.Impact.Duration) : 0;
        const int nextDuration = brindle::RoundToInt(next.Impact.Duration);
        std::string value = l.Localize("duration", duration);
        if (nextDuration != duration) value += Suffix(l.Localize("duration", nextDuration - duration));
        setText(ImpactValueValue, value);
        setIcon(WeaponEffectStun);
        setText(ImpactValueTitle, l.Localize("weapon-info-stun"));
    }
}

}  // namespace brindlemark
