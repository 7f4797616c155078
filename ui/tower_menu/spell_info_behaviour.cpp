/*
 * Fills a spell info window from the parameters it was opened with and keeps it current while it
 * stays open. handleInitialize copies the model, the record and the real and shop flags, and fill
 * draws from these copies. Inject must run first, since the subscriptions and the drawing use what
 * it resolves. After that, update events replace the copies and redraw, while Update recomputes
 * the countdown and the recharge price. That step also sets _enough, which decides whether a press
 * on the recharge button goes through.
 */
#include "ui/tower_menu/spell_info_behaviour.hpp"

#include "battle/spells/i_spell_manager.hpp"
#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/spell_upgraded_event.hpp"
#include "foundation/events/spells_persistents_updated_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/damage_util.hpp"
#include "foundation/util/log_util.hpp"
#include "foundation/util/time_util.hpp"
#include "ui/tower_menu/tower_menu_spell_info_params.hpp"
#include "ui/widgets/widget_util.hpp"

#include <algorithm>

namespace brindlemark {

SpellInfoBehaviour::SpellInfoBehaviour() = default;
SpellInfoBehaviour::~SpellInfoBehaviour() = default;

void SpellInfoBehaviour::Inject(brindle::Container& container) {
    // The base class comes first: it supplies _eventService, which the subscriptions below
    // dereference.
    InfoWindowBehaviour::Inject(container);
    _spriteCache = &container.Resolve<SpriteCache>();
    _localizationService = &container.Resolve<LocalizationService>();
    // May be null, so its uses check for it: without a manager the countdown stands still and a
    // recharge press buys nothing.
    _spellManager = container.TryResolve<ISpellManager>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &SpellInfoBehaviour::handleSpellsPersistentsUpdated);
    _subscriptions->Subscribe(this, &SpellInfoBehaviour::handleSpellUpgraded);
}

void SpellInfoBehaviour::handleInitialize() {
    const auto* params = std::any_cast<TowerMenuSpellInfoParams>(&Parameter);
    if (!params) {
        LogUtil::Error("The spell info window was opened without a spell");
        return;
    }
    _model = params->SpellModel;
    _persistent = params->SpellPersistent;
    _real = params->Real;
    _shop = params->SellingItem.has_value();
    // fill reads _real and _shop, so both have to be set before it runs.
    fill();
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::SpellInfo));
    buyButtonInitialize(params->SellingItem, params->Card);
    // fill does not touch the upgrade button, so it is turned off here for a spell on sale.
    if (params->SellingItem) {
        WidgetUtil::SetActive(RechargeButton, false);
        WidgetUtil::SetActive(UpgradeButton, false);
    }
}

void SpellInfoBehaviour::handleDestroy() {
    // Dropped before the base class tears down, so that no handler runs on a window already partly
    // destroyed.
    _subscriptions.reset();
    InfoWindowBehaviour::handleDestroy();
}

void SpellInfoBehaviour::Update() {
    if (_model) updateCountdown();
}

void SpellInfoBehaviour::HandleBackButtonClick() {
    playSound("Button_4");
    if (!_model) {
        _uiService->PopBackstack();
        return;
    }
    closeVisited(EEntityType::Spell, _model->Kind, std::any());
}

void SpellInfoBehaviour::HandleRechargeButtonClick() {
    // _enough comes from the last updateCountdown, so the press is judged by the price last worked
    // out there.
    if (!_enough || !_model) return;
    playSound("Button_4");
    if (_spellManager) _spellManager->BuySpellCharge(_model->Kind);
}

void SpellInfoBehaviour::HandleUpgradeButtonClick() {
    if (!_model) return;
    // Passes the current copies, so an upgrade or record update received while this window was
    // open carries over.
    _uiService->AddToBackstack("TowerMenu\\UpgradeSpell", TowerMenuSpellInfoParams(*_model, _persistent, true));
}

void SpellInfoBehaviour::HandlePressBuyButton() { pressBuyButton(std::any()); }

bool SpellInfoBehaviour::handleSpellsPersistentsUpdated(const SpellsPersistentsUpdatedEvent&) {
    // Whether or not this window finds a record, the message goes on: the roster cards and the tower menu below
    // the window refresh from it too.
    if (_model) refreshRecord();
    return true;
}

bool SpellInfoBehaviour::handleSpellUpgraded(const SpellUpgradedEvent& message) {
    // Upgrades of other spells are passed on without a redraw. For this one both copies are
    // replaced before fill, which writes the level label from _persistent; a real spell then has
    // its record read again from the player model.
    if (!_model || message.NewModel.Kind != _model->Kind) return true;
    _model = message.NewModel;
    _persistent = message.NewPersistent;
    fill();
    return true;
}

void SpellInfoBehaviour::fill() {
    const SpellModel& model = *_model;
    const LocalizationService& l = *_localizationService;
    WidgetUtil::SetText(NameLabel, l.LocalizeName(model.Kind));
    WidgetUtil::SetText(DescriptionText, l.LocalizeDescription(model.Kind));
    WidgetUtil::SetText(LevelLabel, _persistent ? l.Localize("upgrade-level", _persistent->UpgradeLevel) : "");

    if (brindle::Image* image = SpellImage.Get()) {
        // Without a sprite, picture and size stay as they are. Otherwise the size is twice the
        // sprite's pixel rect, 64 by 48 becoming 128 by 96, and is read before the move hands the
        // sprite over.
        if (auto sprite = _spriteCache->GetSprite(SPELL_SPRITES + model.Kind)) {
            const brindle::PixelRect& rect = sprite->Rect();
            if (auto* transform = image->GetGameObject().GetComponent<brindle::RectTransform>())
                transform->SizeDelta = {rect.Width * 2.0f, rect.Height * 2.0f};
            image->SetSprite(std::move(sprite));
        }
    }
    fillEffect(model);
    WidgetUtil::SetText(CooldownValue, l.Localize("duration", model.UseCooldown));
    WidgetUtil::SetText(RechargeValue, TimeUtil::RechargeToString(static_cast<float>(model.ReplenishCooldown), l));

    WidgetUtil::SetEnabled(CounterText, _real);
    showRecharge(_real && !_shop);
    // refreshRecord has to follow showRecharge so that it can hide the recharge row again when the
    // spell is full. The countdown here still uses the record passed in; the next Update draws
    // from the refreshed one.
    if (_real) {
        updateCountdown();
        refreshRecord();
    }
}

void SpellInfoBehaviour::showRecharge(bool shown) {
    WidgetUtil::SetEnabled(RechargeText, shown);
    WidgetUtil::SetEnabled(ScrollsText, shown);
    WidgetUtil::SetEnabled(Banner, shown);
    WidgetUtil::SetEnabled(Scroll, shown);
    WidgetUtil::SetActive(RechargeButton, shown);
}

// Writes the effect row by impact type, then the duration line. Types and elements with no case
// keep the label and icon already there, though an elemental impact still gets its total: Value
// 12.5 over Duration 3 is cut from 37.5 to 37.
void SpellInfoBehaviour::fillEffect(const SpellModel& model) {
    const LocalizationService& l = *_localizationService;
    const ImpactModel& impact = model.Impact;
    const std::string impactDuration = l.Localize("duration", impact.Duration);
    std::string duration = impactDuration;
    switch (impact.Type) {
        case EImpactType::ElementalDamage:
            switch (impact.Element) {
                case ESpecialDamageType::Poison:
                    WidgetUtil::SetText(DamageLabel, l.Localize("spell-info-poison"));
                    WidgetUtil::SetSprite(DamageIcon, EffectPoison);
                    break;
                case ESpecialDamageType::Ice:
                    WidgetUtil::SetText(DamageLabel, l.Localize("spell-info-ice"));
                    WidgetUtil::SetSprite(DamageIcon, EffectIce);
                    break;
                case ESpecialDamageType::Fire:
                    WidgetUtil::SetText(DamageLabel, l.Localize("spell-info-fire"));
                    WidgetUtil::SetSprite(DamageIcon, EffectFire);
                    break;
                default:
                    break;
            }
            // The total over the effect's duration, cut to a whole number.
            WidgetUtil::SetText(DamageValue,
                                DamageUtil::DamageToString(static_cast<int>(impact.Value * impact.Duration)));
            break;
        case EImpactType::Stun:
            WidgetUtil::SetText(DamageLabel, l.Localize("spell-info-stun"));
            WidgetUtil::SetSprite(DamageIcon, EffectStun);
            WidgetUtil::SetText(DamageValue, impactDuration);
            // A stun lasts as long as the spell itself.
            duration = l.Localize("duration", model.Duration);
            break;
        case EImpactType::IceTrap:
        case EImpactType::Root:
            WidgetUtil::SetText(DamageLabel, l.Localize("spell-info-stun"));
            WidgetUtil::SetSprite(DamageIcon, EffectStun);
            WidgetUtil::SetText(DamageValue, impactDuration);
            break;
        case EImpactType::HealHeroes:
            WidgetUtil::SetText(DamageLabel, l.Localize("spell-info-heal-heroes"));
            WidgetUtil::SetSprite(DamageIcon, EffectHeaHeroes);
            WidgetUtil::SetText(DamageValue, DamageUtil::DamageToString(static_cast<int>(impact.Value)));
            break;
        case EImpactType::HealCastle:
            WidgetUtil::SetText(DamageLabel, l.Localize("spell-info-heal-castle"));
            WidgetUtil::SetSprite(DamageIcon, EffectHealCastle);
            WidgetUtil::SetText(DamageValue, DamageUtil::DamageToString(static_cast<int>(impact.Value)));
            break;
        default:
            break;
    }
    // A stun is excluded, so it shows its computed duration even for this kind. The return keeps
    // the fixed text from being overwritten below.
    if (impact.Type != EImpactType::Stun && model.Kind == ENDLESS_SPELL) {
        WidgetUtil::SetText(DurationValue, ENDLESS_TEXT);
        if (brindle::Text* t = DurationValue.Get()) t->FontSize = ENDLESS_FONT_SIZE;
        return;
    }
    WidgetUtil::SetText(DurationValue, duration);
}

void SpellInfoBehaviour::updateCountdown() {
    if (!_persistent) {
        WidgetUtil::SetText(RechargeText, "");
        WidgetUtil::SetText(ScrollsText, "");
        return;
    }
    const SpellModel& model = *_model;
    // ReplenishCooldownLeft is a snapshot, so the seconds gone since the manager's LastUpdated are
    // taken off it; with no manager nothing is taken off.
    float since = 0.0f;
    if (_spellManager) {
        const auto now = _clock ? _clock() : std::chrono::system_clock::now();
        since = std::chrono::duration<float>(now - _spellManager->LastUpdated().Value).count();
    }
    // Clamped because more time may have passed than was left. With 90 s recorded, 30.4 s gone
    // leave 59.6, rounded to 60, while 100 s gone leave 0 and so a price of 0.
    const float left = std::max(0.0f, static_cast<float>(_persistent->ReplenishCooldownLeft) - since);
    const int secondsLeft = brindle::RoundToInt(left);
    WidgetUtil::SetText(RechargeText,
                        _localizationService->Localize("spell-recharge-time",
                                                       TimeUtil::CooldownToString(static_cast<float>(secondsLeft))));
    // One charge costs RechargeCost for its whole refill time (minutes); a time of 0 or less in the data counts
    // as one minute, so the price stays a number.
    const float refillSeconds = static_cast<float>(std::max(1, model.ReplenishCooldown)) * 60.0f;
    // With a ReplenishCooldown of 10 minutes, a RechargeCost of 30 and 125 s left, 125 * 30 / 600
    // is 6.25, so the price is 6. Working in float means nothing is cut off before the final
    // rounding.
    const int price =
        brindle::RoundToInt(static_cast<float>(secondsLeft) * static_cast<float>(model.RechargeCost) / refillSeconds);
    _enough = _gameModelService->PlayerModel.Properties.Scrolls >= price;
    if (brindle::Text* t = ScrollsText.Get()) {
        t->SetText(std::to_string(price));
        t->Tint = _enough ? DefaultColor : NotEnoughColor;
    }
}

void SpellInfoBehaviour::refreshRecord() {
    const std::string& kind = _model->Kind;
    const auto& records = _gameModelService->PlayerModel.Spells;
    const auto found =
        std::find_if(records.begin(), records.end(), [&](const SpellPersistentModel& r) { return r.Kind == kind; });
    // Dropping the copy makes the next updateCountdown blank its two texts; the recharge row
    // itself stays shown or hidden as it was.
    if (found == records.end()) {
        _persistent.reset();
        WidgetUtil::SetText(CounterText, "");
        return;
    }
    // The fresh copy feeds the next countdown. A count of 3 with a MaxCount of 5 reads 3/5 and
    // shows the recharge row, while 5/5 hides it.
    _persistent = *found;
    WidgetUtil::SetText(CounterText, std::to_string(found->Count) + "/" + std::to_string(_model->MaxCount));
    // A spell that had been full shows its refill again once it is short of charges (a charge spent elsewhere).
    if (_real && !_shop) showRecharge(found->Count < _model->MaxCount);
}

}  // namespace brindlemark
