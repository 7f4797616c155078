/*
 * Shows an owned spell's current level with the change the next one brings, and redraws after an
 * upgrade. Inject gets the services and subscribes, handleInitialize takes the model and record
 * from the parameter, and fill writes the header, sprite and value rows, leaving the effect and
 * its duration to fillEffect. A click only passes the spell's kind to the manager; the new numbers
 * come back through handleSpellUpgraded, which replaces both stored values and calls fill again.
 * fill reads both without a check, so they must be set before it runs.
 */
#include "ui/tower_menu/spell_upgrade_behaviour.hpp"

#include "battle/spells/i_spell_manager.hpp"
#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/spell_upgraded_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/util/damage_util.hpp"
#include "foundation/util/log_util.hpp"
#include "foundation/util/time_util.hpp"
#include "ui/tower_menu/spell_info_behaviour.hpp"
#include "ui/tower_menu/tower_menu_spell_info_params.hpp"
#include "ui/widgets/widget_util.hpp"

namespace brindlemark {

void SpellUpgradeBehaviour::Inject(brindle::Container& container) {
    // The base class goes first, since the subscription and the tutorial message below use members
    // inherited from it.
    UpgradeWindowBehaviour::Inject(container);
    _spriteCache = &container.Resolve<SpriteCache>();
    _spellManager = container.TryResolve<ISpellManager>();
    _subscriptions->Subscribe(this, &SpellUpgradeBehaviour::handleSpellUpgraded);
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::WeaponUpgrade));
}

bool SpellUpgradeBehaviour::UpgradePossible(const BalanceService& balanceService,
                                            const GameModelService& gameModelService, const SpellModel& model,
                                            const SpellPersistentModel& persistent) {
    // Stops at the last level before the next one is looked up: with a maximum of 5, a level 5
    // spell is refused here and level 6 is never requested.
    if (persistent.UpgradeLevel >= balanceService.GetSpellMaxUpgradeLevel(model.Kind)) return false;
    const std::optional<SpellModel> next = balanceService.GetSpellModel(model.Kind, persistent.UpgradeLevel + 1);
    // A next level without a balance record counts as not possible. With a record that requires
    // level 8, a player at 7 gets false and at 8 gets true.
    return next && gameModelService.PlayerModel.Properties.Level >= next->PlayerLevelRequired;
}

void SpellUpgradeBehaviour::handleInitialize() {
    // The pointer form of any_cast gives null for an empty or differently typed parameter instead
    // of throwing. On that path _model stays empty, which makes both the upgrade click and the
    // upgrade event do nothing.
    const auto* params = std::any_cast<TowerMenuSpellInfoParams>(&Parameter);
    if (!params || !params->SpellPersistent) {
        LogUtil::Error("The spell upgrade window was opened without an owned spell");
        return;
    }
    _model = params->SpellModel;
    _persistent = params->SpellPersistent;
    fill();
}

void SpellUpgradeBehaviour::HandleUpgradeButtonClick() {
    // Nothing is redrawn here: the window keeps the old level until SpellUpgradedEvent arrives.
    if (_model && _spellManager) _spellManager->UpgradeSpell(_model->Kind);
}

bool SpellUpgradeBehaviour::handleSpellUpgraded(const SpellUpgradedEvent& message) {
    // The subscription is already active before handleInitialize has run, so an event can find no
    // model yet. Upgrades of other spells are passed over too, with the same return value.
    if (!_model || message.NewModel.Kind != _model->Kind) return true;
    _model = message.NewModel;
    _persistent = message.NewPersistent;
    fill();
    return true;
}

void SpellUpgradeBehaviour::fill() {
    const SpellModel& current = *_model;
    const int level = _persistent->UpgradeLevel;
    const int maxLevel = _balanceService->GetSpellMaxUpgradeLevel(current.Kind);
    std::optional<SpellModel> nextLevel;
    if (level < maxLevel) nextLevel = _balanceService->GetSpellModel(current.Kind, level + 1);
    // At the last level, or when the next level has no record, next is the current model itself.
    // Every comparison below then finds equal values and adds no suffix, so no separate branch for
    // the last level is needed.
    const SpellModel& next = nextLevel ? *nextLevel : current;

    Header header;
    header.Family = "spell";
    header.Kind = current.Kind;
    header.UpgradeLevel = level;
    header.MaxUpgradeLevel = maxLevel;
    header.NextLevelRequired = next.PlayerLevelRequired;
    // Prices are asked for by the level being reached: a spell at level 2 shows the price of level
    // 3. At the last level the field keeps its default.
    if (level < maxLevel) header.Price = _balanceService->GetSpellUpgradePrice(current.Kind, level + 1);
    fillHeader(header);

    if (brindle::Image* image = Image.Get()) {
        if (auto sprite = _spriteCache->GetSprite(SpellInfoBehaviour::SPELL_SPRITES + current.Kind)) {
            const brindle::PixelRect& rect = sprite->Rect();
            // The image takes twice the sprite's pixel size, so a 64 by 48 sprite gives 128 by 96.
            // The size is read before the sprite is moved into the image on the line below.
            if (auto* transform = image->GetGameObject().GetComponent<brindle::RectTransform>())
                transform->SizeDelta = {rect.Width * 2.0f, rect.Height * 2.0f};
            image->SetSprite(std::move(sprite));
        }
    }
    fillEffect(current, next);

    std::string charges = std::to_string(current.MaxCount);
    // The suffix carries the difference, not the next value: 3 charges now and 4 at the next level
    // give "3" followed by the suffix for 1.
    if (next.MaxCount != current.MaxCount) charges += Suffix(std::to_string(next.MaxCount - current.MaxCount));
    WidgetUtil::SetText(ThirdValue, charges);

    const LocalizationService& l = *_localizationService;
    std::string recharge = TimeUtil::RechargeToString(static_cast<float>(current.ReplenishCooldown), l);
    // A longer wait for a charge is a loss: its suffix is red.
    if (next.ReplenishCooldown != current.ReplenishCooldown)
        recharge += Suffix(
            TimeUtil::RechargeToString(static_cast<float>(next.ReplenishCooldown - current.ReplenishCooldown), l),
            LOSS_PREFIX);
    WidgetUtil::SetText(FourthValue, recharge);
}

void SpellUpgradeBehaviour::fillEffect(const SpellModel& current, const SpellModel& next) {
    const LocalizationService& l = *_localizationService;
    const ImpactModel& now = current.Impact;
    const ImpactModel& then = next.Impact;
    auto duration = [&](float seconds) { return l.Localize("duration", seconds); };

    // The current level's impact type picks the row's title, sprite and formula; from the next
    // level only Value and Duration are read, so both levels are taken to have the same type.
    switch (now.Type) {
        case EImpactType::ElementalDamage: {
            switch (now.Element) {
                case ESpecialDamageType::Poison:
                    WidgetUtil::SetText(FirstTitle, l.Localize("spell-info-poison"));
                    WidgetUtil::SetSprite(FirstImage, EffectPoison);
                    break;
                case ESpecialDamageType::Ice:
                    WidgetUtil::SetText(FirstTitle, l.Localize("spell-info-ice"));
                    WidgetUtil::SetSprite(FirstImage, EffectIce);
                    break;
                case ESpecialDamageType::Fire:
                    WidgetUtil::SetText(FirstTitle, l.Localize("spell-info-fire"));
                    WidgetUtil::SetSprite(FirstImage, EffectFire);
                    break;
                default:
                    // An element without a case leaves the title and sprite as they were, but the
                    // damage below is still written.
                    break;
            }
            // The figure is the damage over the whole effect, Value times Duration: 12 over 5
            // gives 60, and a next level of 15 over 5 gives 75, shown as 60 with a suffix for 15.
            // A longer duration alone therefore also raises it.
            const float total = now.Value * now.Duration;
            const float nextTotal = then.Value * then.Duration;
            std::string value = DamageUtil::DamageToString(brindle::RoundToInt(total));
            if (nextTotal != total) value += Suffix(DamageUtil::DamageToString(brindle::RoundToInt(nextTotal - total)));
            WidgetUtil::SetText(FirstValue, value);
            break;
        }
        // Roots and the ice trap hold their enemies as a stun does: the info window shows them so too.
        case EImpactType::IceTrap:
        case EImpactType::Root:
        case EImpactType::Stun: {
            WidgetUtil::SetText(FirstTitle, l.Localize("spell-info-stun"));
            WidgetUtil::SetSprite(FirstImage, EffectStun);
            // This is the impact's own duration. For Root and IceTrap the code at the end writes
            // the same figure into the second row, while a Stun gets the spell's duration there.
            std::string value = duration(now.Duration);
            if (then.Duration != now.Duration) value += Suffix(duration(then.Duration - now.Duration));
            WidgetUtil::SetText(FirstValue, value);
            break;
        }
        case EImpactType::HealHeroes:
        case EImpactType::HealCastle: {
            const bool heroes = now.Type == EImpactType::HealHeroes;
            WidgetUtil::SetText(FirstTitle, l.Localize(heroes ? "spell-info-heal-heroes" : "spell-info-heal-castle"));
            WidgetUtil::SetSprite(FirstImage, heroes ? EffectHeaHeroes : EffectHealCastle);
            std::string value = DamageUtil::DamageToString(brindle::RoundToInt(now.Value));
            // The raw values are compared, and the difference is rounded on its own instead of
            // being taken from the two rounded numbers.
            if (then.Value != now.Value)
                value += Suffix(DamageUtil::DamageToString(brindle::RoundToInt(then.Value - now.Value)));
            WidgetUtil::SetText(FirstValue, value);
            break;
        }
        default:
            break;
    }

    // The second row is filled apart from the switch above, so impact types without a case there
    // still get a duration. The early returns keep the general case at the end from overwriting
    // the two special ones.
    if (now.Type == EImpactType::Stun) {
        // A stun lasts as long as the spell itself.
        std::string value = duration(current.Duration);
        if (next.Duration != current.Duration) value += Suffix(duration(next.Duration - current.Duration));
        WidgetUtil::SetText(SecondValue, value);
        return;
    }
    // The endless spell is recognised by its kind, not by its impact type, and gets no suffix,
    // since there is no number to compare.
    if (current.Kind == SpellInfoBehaviour::ENDLESS_SPELL) {
        WidgetUtil::SetText(SecondValue, SpellInfoBehaviour::ENDLESS_TEXT);
        if (brindle::Text* t = SecondValue.Get()) t->FontSize = SpellInfoBehaviour::ENDLESS_FONT_SIZE;
        return;
    }
    std::string value = duration(now.Duration);
    if (then.Duration != now.Duration) value += Suffix(duration(then.Duration - now.Duration));
    WidgetUtil::SetText(SecondValue, value);
}

}  // namespace brindlemark
