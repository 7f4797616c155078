/*
 * Draws a weapon card from a balance model and the player's record of the same kind, and keeps it
 * current through events. SetModel, SetMode and an upgrade of the shown weapon all end in refresh,
 * which redraws the card or, without a model, strips it to an empty cell. The services have to be
 * in place before SetModel, because the record is looked up there. A weapon's model has to be set
 * before SetMode, because a refresh without a model destroys the card's children. Remove changes
 * the player's floors, not the card.
 */
#include "ui/tower_menu/weapon_card_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_event_relay.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "foundation/events/weapon_upgraded_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/util/damage_util.hpp"
#include "ui/tower_menu/weapon_upgrade_behaviour.hpp"
#include "ui/town/reminders_behaviour.hpp"
#include "ui/widgets/button_hint.hpp"
#include "ui/widgets/upgrade_mark_util.hpp"
#include "ui/widgets/widget_util.hpp"

#include <cmath>

namespace brindlemark {

WeaponCardBehaviour::WeaponCardBehaviour() = default;
WeaponCardBehaviour::~WeaponCardBehaviour() = default;

void WeaponCardBehaviour::Inject(brindle::Container& container) {
    TaggedTouchHandlerBehaviour::Inject(container);
    InjectInWeaponStatsBehaviour(container.Resolve<GameModelService>(), container.TryResolve<BalanceService>(),
                                 container.TryResolve<RemindersBehaviour>());
}

void WeaponCardBehaviour::Start() {
    // Without an event service the card still draws, but it learns of an upgrade only through the
    // next SetModel.
    if (!_eventService) return;
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &WeaponCardBehaviour::handleWeaponUpgraded);
    _subscriptions->Subscribe(this, &WeaponCardBehaviour::handleVisitedEntity);
}

void WeaponCardBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

void WeaponCardBehaviour::SetModel(const std::optional<WeaponModel>& model) {
    _model = model;
    // The old record goes first, so an empty card or a weapon the player does not own cannot keep
    // the record of the previous model.
    _persistent.reset();
    if (_model && _gameModelService) {
        for (const WeaponPersistentModel& record : _gameModelService->PlayerModel.Weapons) {
            if (record.Kind == _model->Kind) {
                _persistent = record;
                break;
            }
        }
    }
    refresh();
}

void WeaponCardBehaviour::SetMode(WeaponCardMode mode) {
    _mode = mode;
    if (brindle::Image* banner = BannerMini.Get()) banner->GetGameObject().SetActive(mode == WeaponCardMode::TowerMenu);
    // Weapon cards are never dragged: without the relay their presses reach only the click handler.
    if (auto* relay = GetGameObject().GetComponent<brindle::PointerEventRelay>()) relay->Destroy();
    refresh();
}

void WeaponCardBehaviour::refresh() {
    ButtonHint* hint = GetGameObject().GetComponent<ButtonHint>();
    if (!_model) {
        // An empty roster cell: only its background stays, and a tap explains why it is empty.
        brindle::GameObject* keep = EmptyBg ? &EmptyBg->GetGameObject() : nullptr;
        for (brindle::Transform* child : GetTransform().Children()) {
            if (&child->GetGameObject() != keep) child->GetGameObject().Destroy();
        }
        if (!hint) hint = &GetGameObject().AddComponent<ButtonHint>();
        hint->FindHintOnScene("", 1);
        hint->SetEnabled(true);
        return;
    }
    if (hint) hint->SetEnabled(false);
    bool assigned = false;
    if (_gameModelService) {
        for (const TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones)
            assigned = assigned || floor.AssignedWeapon() == _model->Kind;
    }
    // Only the two rosters mark an assigned weapon; on the tower menu the mark stays off.
    WidgetUtil::SetActive(AssignedBg, assigned && _mode != WeaponCardMode::TowerMenu);
    WidgetUtil::SetActive(EmptyBg, false);
    WidgetUtil::SetText(Damage, DamageUtil::DamageToString(_model->Damage));
    WidgetUtil::SetText(WeaponLevel, std::to_string(_model->PlayerLevel));
    WidgetUtil::SetSprite(WeaponImage, "Sprites/Ui/Weapons/" + _model->Kind);
    special(*_model);
    // Sectors past the end of Range count as not reached: Range {1, 0} with three images gives
    // full, none, none.
    for (size_t i = 0; i < RangeImages.size(); ++i) {
        const bool reaches = i < _model->Range.size() && _model->Range[i] != 0;
        WidgetUtil::SetSprite(RangeImages[i], reaches ? RangeFullSprite : RangeNoneSprite);
    }
    // The order must match the numeric values of ZoneType. The mask keeps the index within the
    // four entries, so a value of 5 would pick entry 1.
    const std::string* banners[] = {&BannerMiniMortar, &BannerMiniBallista, &BannerMiniRifle, &BannerMiniBow};
    WidgetUtil::SetSprite(BannerMini, *banners[static_cast<int>(_model->ZoneType) & 3]);
    refreshUpgradeIcon();
}

void WeaponCardBehaviour::refreshUpgradeIcon() {
    // UpgradePossible stands last because its arguments dereference the pointers and optionals
    // that the terms before it check.
    const bool shown =
        _model && _persistent && _mode == WeaponCardMode::BlueRoster && _balanceService && _gameModelService &&
        WeaponUpgradeBehaviour::UpgradePossible(*_balanceService, *_gameModelService, *_model, *_persistent);
    const bool quiet = shown && _remindersBehaviour && !_remindersBehaviour->IsNewEntityUpgrade(_model->Kind);
    UpgradeMarkUtil::Show(UpgradeIcon, shown, quiet);
    // The tutorial points at the first card named so; a card whose mark went away gives the name back.
    brindle::GameObject& object = GetGameObject();
    // The name check keeps a second refresh, with the mark still showing, from storing
    // UPGRADE_READY_NAME as the plain name, which would lose the real one.
    if (shown && object.Name() != UPGRADE_READY_NAME) {
        _plainName = object.Name();
        object.SetName(UPGRADE_READY_NAME);
    } else if (!shown && object.Name() == UPGRADE_READY_NAME) {
        object.SetName(_plainName);
    }
}

// Armour penetration wins over an impact: a weapon with both shows only the penetration.
void WeaponCardBehaviour::special(const WeaponModel& model) {
    const bool shown = model.Impact.Type != EImpactType::None || model.ArmorPenetration > 0;
    WidgetUtil::SetActive(SpecialIconWeapon, shown);
    if (brindle::Text* t = SpecialDamage.Get()) t->GetGameObject().SetActive(shown);
    if (model.ArmorPenetration > 0) {
        // A value above 1 reads as II, however high it is.
        WidgetUtil::SetText(SpecialDamage, model.ArmorPenetration == 1 ? "I" : "II");
        WidgetUtil::SetSprite(SpecialIconWeapon, WeaponEffectPenetration);
    } else if (model.Impact.Type == EImpactType::ElementalDamage) {
        // Damage over the whole duration, cut and not rounded: a product of 7.5 gives 7.
        WidgetUtil::SetText(SpecialDamage,
                            DamageUtil::DamageToString(static_cast<int>(model.Impact.Value * model.Impact.Duration)));
        switch (model.Impact.Element) {
            case ESpecialDamageType::Poison:
                WidgetUtil::SetSprite(SpecialIconWeapon, WeaponEffectPoison);
                break;
            case ESpecialDamageType::Ice:
                WidgetUtil::SetSprite(SpecialIconWeapon, WeaponEffectIce);
                break;
            case ESpecialDamageType::Fire:
                WidgetUtil::SetSprite(SpecialIconWeapon, WeaponEffectFire);
                break;
            case ESpecialDamageType::None:
                break;
        }
    } else if (model.Impact.Type == EImpactType::Stun) {
        // In the default rounding mode nearbyint takes a half to the even number: a chance of
        // 0.125 gives 12.5 and shows as 12%.
        WidgetUtil::SetText(SpecialDamage,
                            std::to_string(static_cast<int>(std::nearbyint(model.Impact.ApplyChance * 100.0f))) + "%");
        WidgetUtil::SetSprite(SpecialIconWeapon, WeaponEffectStun);
    }
}

bool WeaponCardBehaviour::handleWeaponUpgraded(const WeaponUpgradedEvent& message) {
    if (!_model || message.NewModel.Kind != _model->Kind) return true;
    _model = message.NewModel;
    // The player's record moved to the new level with the model.
    _persistent = message.NewPersistent;
    refresh();
    return true;
}

bool WeaponCardBehaviour::handleVisitedEntity(const VisitedEntityEvent& message) {
    // A visit changes neither the model nor the record, so quietening the mark is enough and no
    // refresh is needed.
    if (_model && message.Kind == _model->Kind) UpgradeMarkUtil::SetQuiet(UpgradeIcon, true);
    return true;
}

void WeaponCardBehaviour::Remove() {
    if (!_model || !_gameModelService) return;
    PlayerModel& player = _gameModelService->PlayerModel;
    for (TowerZoneModel& floor : player.TowerZones) {
        if (floor.ZoneType != _model->ZoneType) continue;
        // The floor falls back to the first record of its type: with records A and B of that type
        // in this order, removing the card of B leaves A assigned. A record for which GetWeapon
        // gives no model is skipped, and if none fits, the old assignment stays.
        for (const WeaponPersistentModel& record : player.Weapons) {
            const std::optional<WeaponModel> owned = _gameModelService->GetWeapon(record.Kind);
            if (owned && owned->ZoneType == floor.ZoneType) {
                floor.SetAssignedWeapon(record.Kind);
                break;
            }
        }
        // Only the first floor of the type is changed, and its card is hidden even if the loop
        // found no weapon.
        floor.VisibleAssignment = false;
        return;
    }
}

}  // namespace brindlemark
