/*
 * Shows one weapon in detail, either an owned one with its record or a shop offer, and leads on to
 * the upgrade window. Inject resolves the services and subscribes to upgrades, handleInitialize
 * copies the parameter into _model and _persistent, and fill draws from those two. An upgrade of
 * the same weapon replaces both and runs fill again, so the window keeps up with a level gained
 * while it is open. fill reads _model unchecked, so its callers make sure that a model is stored
 * first.
 */
#include "ui/tower_menu/weapon_info_behaviour.hpp"

#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/weapon_upgraded_event.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/damage_util.hpp"
#include "foundation/util/log_util.hpp"
#include "ui/tower_menu/tower_menu_weapon_info_params.hpp"
#include "ui/tower_menu/tower_menu_weapon_info_result.hpp"

namespace brindlemark {

namespace {

std::string percentText(float fraction) { return std::to_string(brindle::RoundToInt(fraction * 100.0f)) + "%"; }
void setText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}
template <class T>
void enable(const brindle::Ref<T>& component, bool enabled) {
    if (T* c = component.Get()) c->SetEnabled(enabled);
}
void setSprite(const brindle::Ref<brindle::Image>& image, const std::string& key) {
    if (brindle::Image* i = image.Get()) i->SpriteKey = key;
}

}  // namespace

WeaponInfoBehaviour::WeaponInfoBehaviour() = default;
WeaponInfoBehaviour::~WeaponInfoBehaviour() = default;

void WeaponInfoBehaviour::Inject(brindle::Container& container) {
    // The base class provides _eventService, which the subscription and the tutorial message below
    // use, so its Inject goes first.
    InfoWindowBehaviour::Inject(container);
    _spriteCache = &container.Resolve<SpriteCache>();
    _localizationService = &container.Resolve<LocalizationService>();
    _balanceService = &container.Resolve<BalanceService>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &WeaponInfoBehaviour::handleWeaponUpgraded);
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::WeaponInfo));
}

void WeaponInfoBehaviour::handleInitialize() {
    // The pointer form of any_cast gives null for an empty Parameter or one of another type
    // instead of throwing. _model then stays empty, and the back and upgrade handlers test for
    // that.
    const auto* params = std::any_cast<TowerMenuWeaponInfoParams>(&Parameter);
    if (!params) {
        LogUtil::Error("The weapon info window was opened without a weapon");
        return;
    }
    _model = params->WeaponModel;
    _persistent = params->WeaponPersistent;
    fill();
    buyButtonInitialize(params->SellingItem, params->Card);
    // An offer has no record, and fill sets the upgrade button only when there is one, so the
    // button has to be hidden here.
    if (params->SellingItem) {
        show(UpgradeButton, false);
        show(SellButton, false);
    }
}

void WeaponInfoBehaviour::handleDestroy() {
    _subscriptions.reset();
    InfoWindowBehaviour::handleDestroy();
}

void WeaponInfoBehaviour::HandleBackButtonClick() {
    // Without a weapon there is no kind to report as visited, so the window just closes.
    if (!_model) {
        _uiService->PopBackstack(TowerMenuWeaponInfoResult(false));
        return;
    }
    // The roster's tutorial trigger goes before the visit; closeVisited pops the window first.
    const std::string kind = _model->Kind;
    // The kind is copied, and the lambda captures the event service instead of this, because the
    // window has already been popped when the lambda runs. Reading _model or _eventService at that
    // point could touch a destroyed window.
    EventService& events = *_eventService;
    closeVisited(EEntityType::Weapon, kind, TowerMenuWeaponInfoResult(false),
                 [&events] { events.SendMessage(TutorialTriggerEvent(ETutorialTrigger::RosterMenuWeaponTab)); });
}

void WeaponInfoBehaviour::HandleUpgradeButtonClick() {
    if (!_model) return;
    // The offer and the card are left at their empty defaults, so the upgrade window does not open
    // in shop mode.
    _uiService->AddToBackstack("TowerMenu\\UpgradeWeapon", TowerMenuWeaponInfoParams(*_model, _persistent));
}

void WeaponInfoBehaviour::HandlePressBuyButton() { pressBuyButton(TowerMenuWeaponInfoResult(false)); }

void WeaponInfoBehaviour::HandleSellButtonClick() { LogUtil::Debug("Sell button pressed"); }

bool WeaponInfoBehaviour::handleWeaponUpgraded(const WeaponUpgradedEvent& message) {
    if (!_model || message.NewModel.Kind != _model->Kind) return true;
    // Both parts have to change together: fill takes the level from the record but the damage and
    // accuracy from the model, so replacing one alone would show a new level beside old stats.
    _model = message.NewModel;
    _persistent = message.NewPersistent;
    fill();
    return true;
}

void WeaponInfoBehaviour::fill() {
    const WeaponModel& model = *_model;
    const LocalizationService& l = *_localizationService;
    setText(NameLabel, l.LocalizeName(model.Kind));
    setText(DescriptionText, l.LocalizeDescription(model.Kind));
    if (_persistent) {
        setText(LevelLabel, l.Localize("upgrade-level", _persistent->UpgradeLevel));
        // The button goes away at the maximum: level 4 of 5 still shows it, 5 of 5 does not.
        show(UpgradeButton, _persistent->UpgradeLevel < _balanceService->GetWeaponMaxUpgradeLevel(model.Kind));
    } else {
        setText(LevelLabel, "");
    }
    show(SellButton, false);

    if (brindle::Image* image = WeaponImage.Get()) {
        if (auto sprite = _spriteCache->GetSprite(WEAPON_SPRITES + model.Kind)) {
            // The size is read before the sprite is moved into the image, since the local pointer
            // is not to be used afterwards. The picture is laid out at four times its pixel size:
            // 32 by 20 becomes 128 by 80.
            const brindle::PixelRect& rect = sprite->Rect();
            if (auto* transform = image->GetGameObject().GetComponent<brindle::RectTransform>())
                transform->SizeDelta = {rect.Width * 4.0f, rect.Height * 4.0f};
            image->SetSprite(std::move(sprite));
        }
    }
    // An image without a matching Range entry shows as out of reach.
    for (size_t k = 0; k < RangeImages.size(); ++k) {
        const bool reaches = k < model.Range.size() && model.Range[k] != 0;
        setSprite(RangeImages[k], reaches ? ActiveRange : UnactiveRange);
    }
    setText(DamageValue, DamageUtil::DamageToString(model.Damage));
    setText(AccuracyValue, percentText(model.Accuracy));
    fillSpecial(model);
    setText(SellValue, std::to_string(model.SellValue));
}

void WeaponInfoBehaviour::fillSpecial(const WeaponModel& model) {
    const bool impact = model.Impact.Type != EImpactType::None;
    // The whole block is switched on or off on each fill, because an upgraded model may gain or
    // lose its special effect while the window is open.
    const bool present = impact || model.ArmorPenetration > 0;
    enable(SpecialIcon, present);
    enable(SpecialChanceIcon, present);
    enable(SpecialLabel, present);
    enable(SpecialValue, present);
    enable(SpecialChanceValue, present);
    enable(SpecialChanceLabel, present);
    enable(StatsBg3, present);
    enable(StatsBg4, present);
    const LocalizationService& l = *_localizationService;

    // Penetration is tested first and returns, so a weapon that also has an impact shows only the
    // penetration, with ArmorPenetrationChance and not the impact's ApplyChance.
    if (model.ArmorPenetration > 0) {
        setText(SpecialLabel, l.Localize("weapon-info-penetration"));
        setText(SpecialValue, model.ArmorPenetration == 1 ? "I" : "II");
        setText(SpecialChanceValue, percentText(model.ArmorPenetrationChance));
        setSprite(SpecialIcon, WeaponEffectPenetration);
        return;
    }
    if (model.Impact.Type == EImpactType::ElementalDamage) {
        // The total over the effect's duration, cut to a whole number.
        setText(SpecialValue, DamageUtil::DamageToString(static_cast<int>(model.Impact.Value * model.Impact.Duration)));
        // The chance stands beside the total and is not multiplied into it.
        setText(SpecialChanceValue, percentText(model.Impact.ApplyChance));
        switch (model.Impact.Element) {
            case ESpecialDamageType::Fire:
                setText(SpecialLabel, l.Localize("weapon-info-fire"));
                setSprite(SpecialIcon, WeaponEffectFire);
                break;
            case ESpecialDamageType::Ice:
                setText(SpecialLabel, l.Localize("weapon-info-ice"));
                setSprite(SpecialIcon, WeaponEffectIce);
                break;
            case ESpecialDamageType::Poison:
                setText(SpecialLabel, l.Localize("weapon-info-poison"));
                setSprite(SpecialIcon, WeaponEffectPoison);
                break;
            default:
                break;
        }
        return;
    }
    if (model.Impact.Type == EImpactType::Stun) {
        setText(SpecialLabel, l.Localize("weapon-info-stun"));
        // The window gives the stun's length here and its chance separately, while the weapon card
        // has room for the chance alone.
        setText(SpecialValue, l.Localize("duration", model.Impact.Duration));
        setText(SpecialChanceValue, percentText(model.Impact.ApplyChance));
        setSprite(SpecialIcon, WeaponEffectStun);
    }
}

}  // namespace brindlemark
