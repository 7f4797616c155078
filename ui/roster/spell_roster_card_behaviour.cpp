/*
 * Draws one spell card from two sources: the model handed to SetModel and the player's record of
 * that spell, looked up by Kind on each refresh. Messages about changed records or an upgrade lead
 * back to refresh, which redraws everything and ends with the upgrade mark. Update only rewrites
 * the countdown, and only for a spell that has a record but no charges. The card never changes the
 * player's data.
 */
#include "ui/roster/spell_roster_card_behaviour.hpp"

#include "battle/spells/i_spell_manager.hpp"
#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/spell_upgraded_event.hpp"
#include "foundation/events/spells_persistents_updated_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/util/damage_util.hpp"
#include "foundation/util/time_util.hpp"
#include "ui/tower_menu/spell_upgrade_behaviour.hpp"
#include "ui/town/reminders_behaviour.hpp"
#include "ui/widgets/button_hint.hpp"
#include "ui/widgets/upgrade_mark_util.hpp"
#include "ui/widgets/widget_util.hpp"

#include <algorithm>
#include <chrono>

namespace brindlemark {

SpellRosterCardBehaviour::SpellRosterCardBehaviour() = default;
SpellRosterCardBehaviour::~SpellRosterCardBehaviour() = default;

void SpellRosterCardBehaviour::Inject(brindle::Container& container) {
    // The base class has to go first: _eventService is not set in this method, yet the
    // subscription holder below needs it.
    TaggedTouchHandlerBehaviour::Inject(container);
    _gameModelService = &container.Resolve<GameModelService>();
    _localizationService = container.TryResolve<LocalizationService>();
    _spellManager = container.TryResolve<ISpellManager>();
    _balanceService = container.TryResolve<BalanceService>();
    _remindersBehaviour = container.TryResolve<RemindersBehaviour>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &SpellRosterCardBehaviour::handleSpellsPersistentsUpdated);
    _subscriptions->Subscribe(this, &SpellRosterCardBehaviour::handleSpellUpgraded);
    _subscriptions->Subscribe(this, &SpellRosterCardBehaviour::handleVisitedEntity);
}

void SpellRosterCardBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

void SpellRosterCardBehaviour::SetModel(const std::optional<SpellModel>& model) {
    _model = model;
    refresh();
}

// Only the upgrade mark depends on the mode, so the rest of the card is not redrawn.
void SpellRosterCardBehaviour::SetMode(RosterMode mode) {
    Mode = mode;
    refreshUpgradeIcon();
}

void SpellRosterCardBehaviour::refreshUpgradeIcon() {
    // The order of the tests matters: UpgradePossible dereferences all four pointers and
    // optionals, so each is checked before it. A spell without a player record gets no mark.
    const bool shown =
        _model && _persistent && Mode == RosterMode::BlueRoster && _balanceService && _gameModelService &&
        SpellUpgradeBehaviour::UpgradePossible(*_balanceService, *_gameModelService, *_model, *_persistent);
    // Without a reminders object the mark is shown in its loud form.
    const bool quiet = shown && _remindersBehaviour && !_remindersBehaviour->IsNewEntityUpgrade(_model->Kind);
    UpgradeMarkUtil::Show(UpgradeIcon, shown, quiet);
}

void SpellRosterCardBehaviour::refresh() {
    ButtonHint* hint = GetGameObject().GetComponent<ButtonHint>();
    if (!_model) {
        // Only direct children are compared, so EmptyBg has to be one of them to survive. With
        // EmptyBg unset, every child goes. refresh does not rebuild destroyed children, so a card
        // that has been emptied should not be given a spell later.
        brindle::GameObject* keep = EmptyBg ? &EmptyBg->GetGameObject() : nullptr;
        for (brindle::Transform* child : GetTransform().Children()) {
            if (&child->GetGameObject() != keep) child->GetGameObject().Destroy();
        }
        if (!hint) hint = &GetGameObject().AddComponent<ButtonHint>();
        hint->FindHintOnScene("", 2);
        return;
    }
    if (hint) hint->HintToPlay = nullptr;
    // Cleared first, so that a record the player no longer has does not linger from the previous
    // refresh. If several records shared a Kind, the last would win.
    _persistent.reset();
    for (const SpellPersistentModel& record : _gameModelService->PlayerModel.Spells) {
        if (record.Kind == _model->Kind) _persistent = record;
    }
    // A missing record counts as no charges. Such a card is dark too, but Update writes no
    // countdown for it, because there is no record to take the time from.
    const int count = _persistent ? _persistent->Count : 0;
    _wasted = count == 0;
    WidgetUtil::SetActive(EmptyBg, false);
    WidgetUtil::SetActive(Dark, _wasted);
    if (brindle::Text* timer = Timer.Get()) timer->GetGameObject().SetActive(_wasted);
    WidgetUtil::SetText(CountLabel, _wasted ? std::string() : std::to_string(count));
    if (count < _model->MaxCount) GetGameObject().SetName("SpellRosterCardLowAmount");
    bool assigned = false;
    for (const auto& [slot, kind] : _gameModelService->PlayerModel.AssignedSpells)
        assigned = assigned || kind == _model->Kind;
    // An assigned spell that has run out shows the dark overlay and not the assigned background.
    WidgetUtil::SetActive(AssignedBg, !_wasted && assigned);
    if (_localizationService)
        WidgetUtil::SetText(ReloadLabel,
                            _localizationService->Localize("weapon-info-cooldown-in-seconds", _model->UseCooldown));
    WidgetUtil::SetSprite(SpellImage, "Sprites/Ui/Spells/" + _model->Kind);
    const ImpactModel& impact = _model->Impact;
    // The icon and the number beside it depend on the kind of effect. Types without a case leave
    // both as they are in the template or from the last refresh.
    switch (impact.Type) {
        case EImpactType::ElementalDamage:
            if (impact.Element == ESpecialDamageType::Poison) WidgetUtil::SetSprite(SpecialIconWeapon, EffectPoison);
            if (impact.Element == ESpecialDamageType::Ice) WidgetUtil::SetSprite(SpecialIconWeapon, EffectIce);
            if (impact.Element == ESpecialDamageType::Fire) WidgetUtil::SetSprite(SpecialIconWeapon, EffectFire);
            // Shows the damage over the whole duration, not the single value. The cast cuts off
            // the fraction, so a product of 7.5 is passed on as 7.
            WidgetUtil::SetText(SpecialDamage,
                                DamageUtil::DamageToString(static_cast<int>(impact.Value * impact.Duration)));
            break;
        // These effects are measured by how long they last, so the duration takes the place of a
        // damage number.
        case EImpactType::Stun:
        case EImpactType::Root:
        case EImpactType::IceTrap:
            WidgetUtil::SetSprite(SpecialIconWeapon, EffectDuration);
            if (_localizationService)
                WidgetUtil::SetText(SpecialDamage, _localizationService->Localize("duration", impact.Duration));
            break;
        case EImpactType::HealHeroes:
            WidgetUtil::SetSprite(SpecialIconWeapon, EffectHeaHeroes);
            WidgetUtil::SetText(SpecialDamage, DamageUtil::DamageToString(static_cast<int>(impact.Value)));
            break;
        case EImpactType::HealCastle:
            WidgetUtil::SetSprite(SpecialIconWeapon, EffectHealCastle);
            WidgetUtil::SetText(SpecialDamage, DamageUtil::DamageToString(static_cast<int>(impact.Value)));
            break;
        default:
            break;
    }
    // Comes last because the mark reads _persistent, which was looked up again above.
    refreshUpgradeIcon();
}

void SpellRosterCardBehaviour::Update() {
    if (!_persistent || !_wasted) return;
    // The record's time left was exact when the spell manager last received the records.
    float since = 0.0f;
    // Without a spell manager the elapsed time stays 0 and the label keeps showing the stored
    // time.
    if (_spellManager)
        since =
            std::chrono::duration<float>(std::chrono::system_clock::now() - _spellManager->LastUpdated().Value).count();
    // With 90 seconds stored and 30.4 elapsed, 59.6 are left and 60 is shown; after 100 elapsed
    // seconds the result is held at 0. Reaching 0 does not add a charge here: the card stays dark
    // until a message makes refresh read a new count.
    const float left = std::max(0.0f, static_cast<float>(_persistent->ReplenishCooldownLeft) - since);
    WidgetUtil::SetText(Timer, TimeUtil::CooldownToString(static_cast<float>(brindle::RoundToInt(left))));
}

bool SpellRosterCardBehaviour::handleSpellsPersistentsUpdated(const SpellsPersistentsUpdatedEvent&) {
    // Empty cells are skipped, since refresh would only go through their clearing again.
    if (_model) refresh();
    return true;
}

// The card holds its own copy of the model, so the upgraded one has to be taken from the message;
// otherwise the effect and cooldown would stay at the old level.
bool SpellRosterCardBehaviour::handleSpellUpgraded(const SpellUpgradedEvent& message) {
    if (!_model || message.NewModel.Kind != _model->Kind) return true;
    _model = message.NewModel;
    // refresh reads the player's record again, now at the new level.
    refresh();
    return true;
}

bool SpellRosterCardBehaviour::handleVisitedEntity(const VisitedEntityEvent& message) {
    // Changes only the look of the mark for this spell. The next refreshUpgradeIcon works out the
    // quiet state afresh from the reminders.
    if (_model && message.Kind == _model->Kind) UpgradeMarkUtil::SetQuiet(UpgradeIcon, true);
    return true;
}

}  // namespace brindlemark
