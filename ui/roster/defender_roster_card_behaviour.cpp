/*
 * Draws one roster cell and keeps it current while its defender heals, is upgraded or has its
 * upgrade looked at. SetModel stores the model, finds the matching player record, and runs
 * construct for the fixed parts, refresh for the state and healingUpdate for the health.
 * _healthful links the last two: healingUpdate raises it when the computed health reaches the
 * maximum and calls refresh again. Update repeats the healing step, while event handlers replace
 * the stored copies. Inject must precede SetModel, or no record is found.
 */
#include "ui/roster/defender_roster_card_behaviour.hpp"

#include "engine/core/guid.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/defender_upgraded_event.hpp"
#include "foundation/events/defenders_persistents_changed_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/util/healing_util.hpp"
#include "foundation/util/time_util.hpp"
#include "progression/defenders_manager.hpp"
#include "ui/tower_menu/defender_upgrade_behaviour.hpp"
#include "ui/town/reminders_behaviour.hpp"
#include "ui/widgets/button_hint.hpp"
#include "ui/widgets/upgrade_mark_util.hpp"
#include "ui/widgets/widget_util.hpp"

#include <algorithm>
#include <cmath>

namespace brindlemark {

DefenderRosterCardBehaviour::DefenderRosterCardBehaviour() = default;
DefenderRosterCardBehaviour::~DefenderRosterCardBehaviour() = default;

void DefenderRosterCardBehaviour::Inject(brindle::Container& container) {
    // The base goes first because the inherited _eventService is needed for the subscriptions
    // below.
    TaggedTouchHandlerBehaviour::Inject(container);
    _gameModelService = &container.Resolve<GameModelService>();
    _defendersManager = &container.Resolve<DefendersManager>();
    // The balance and the reminders are optional: without the balance no upgrade mark is shown,
    // and without the reminders a shown mark is never quiet.
    _balanceService = container.TryResolve<BalanceService>();
    _remindersBehaviour = container.TryResolve<RemindersBehaviour>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &DefenderRosterCardBehaviour::handleDefendersPersistentsChanged);
    _subscriptions->Subscribe(this, &DefenderRosterCardBehaviour::handleDefenderUpgraded);
    _subscriptions->Subscribe(this, &DefenderRosterCardBehaviour::handleVisitedEntity);
}

void DefenderRosterCardBehaviour::OnDestroy() {
    // The holder is null when the card is destroyed before Inject ran.
    if (_subscriptions) _subscriptions->Dispose();
}

void DefenderRosterCardBehaviour::SetModel(const std::optional<DefenderModel>& model) {
    _model = model;
    _persistent.reset();
    // Every model starts as not whole; healingUpdate below decides that from the record, so a
    // state left by an earlier model cannot carry over.
    _healthful = false;
    if (_model && _gameModelService) {
        for (const DefenderPersistentModel& record : _gameModelService->PlayerModel.Defenders) {
            // With no matching record _persistent stays empty, and both the healing step and the
            // upgrade mark are skipped.
            if (record.Id == _model->Id) _persistent = record;
        }
    }
    construct();
    refresh();
    // Run at once so that a defender already at full health loses the healing overlay here and not
    // at the next Update.
    healingUpdate();
    if (!_model || !_persistent) return;
    // Names the tutorial looks for.
    bool placed = false;
    for (const TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones)
        placed = placed || std::find(floor.AssignedDefenders.begin(), floor.AssignedDefenders.end(), _model->Id) !=
                               floor.AssignedDefenders.end();
    if (_persistent->Health < _model->Health.MaxValue)
        GetGameObject().SetName("DefenderRosterCardDamaged");
    else if (!placed)
        GetGameObject().SetName("DefenderRosterCardReady");
}

void DefenderRosterCardBehaviour::SetMode(RosterMode mode) {
    Mode = mode;
    // The mode is one of the conditions for the mark, so a change has to evaluate it again.
    refreshUpgradeIcon();
}

void DefenderRosterCardBehaviour::construct() {
    // All three backgrounds go off first because a card can be given a new model; the empty one is
    // turned on below, or refresh picks one.
    WidgetUtil::SetActive(EmptyBg, false);
    WidgetUtil::SetActive(ReadyBg, false);
    WidgetUtil::SetActive(AssignedBg, false);
    ButtonHint* hint = GetGameObject().GetComponent<ButtonHint>();
    if (!_model) {
        WidgetUtil::SetActive(EmptyBg, true);
        if (brindle::GameObject* avatar = Avatar.Get()) avatar->SetActive(false);
        // An empty cell shows no level badge (the text's parent).
        if (brindle::Text* level = Level.Get()) {
            brindle::Transform* badge = level->GetTransform().Parent();
            (badge ? badge->GetGameObject() : level->GetGameObject()).SetActive(false);
        }
        // The hint component is added on first need and reused when the card is emptied again.
        if (!hint) hint = &GetGameObject().AddComponent<ButtonHint>();
        hint->FindHintOnScene("", 0);
        return;
    }
    // A cell that was empty before may still hold a hint; a filled one must not play it.
    if (hint) hint->HintToPlay = nullptr;
    if (brindle::GameObject* avatar = Avatar.Get()) {
        if (auto* image = avatar->GetComponent<brindle::Image>())
            image->SpriteKey = "Sprites/Ui/TowerMenu/Portraits/" + _model->Kind;
    }
    if (brindle::Text* level = Level.Get()) level->SetText(std::to_string(_model->PlayerLevel));
}

void DefenderRosterCardBehaviour::refresh() {
    // The healing widgets are hidden first and come back only in the branch for a defender that is
    // not whole.
    WidgetUtil::SetActive(HealDark, false);
    if (brindle::Text* time = HealTime.Get()) time->GetGameObject().SetActive(false);
    brindle::Slider* bar = HealthBar.Get();
    if (!_model) {
        if (bar) bar->GetGameObject().SetActive(false);
        // An empty cell leaves before the upgrade mark is touched, so a caller that empties a card
        // must call refreshUpgradeIcon itself.
        return;
    }
    if (_healthful) {
        if (bar) {
            bar->SetRange(0, static_cast<float>(_model->Health.MaxValue));
            bar->SetValueWithoutNotify(static_cast<float>(_model->Health.MaxValue));
        }
        bool placed = false;
        for (const TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones)
            placed = placed || std::find(floor.AssignedDefenders.begin(), floor.AssignedDefenders.end(), _model->Id) !=
                                   floor.AssignedDefenders.end();
        // One floor listing this id is enough to count as assigned; the floor itself does not
        // matter.
        WidgetUtil::SetActive(placed ? AssignedBg : ReadyBg, true);
        if (!placed) GetGameObject().SetName("DefenderRosterCardReady");
    } else {
        WidgetUtil::SetActive(EmptyBg, true);
        WidgetUtil::SetActive(HealDark, true);
        if (brindle::Text* time = HealTime.Get()) time->GetGameObject().SetActive(true);
    }
    refreshUpgradeIcon();
}

void DefenderRosterCardBehaviour::refreshUpgradeIcon() {
    const bool shown =
        _model && _persistent && Mode == RosterMode::BlueRoster && _balanceService && _gameModelService &&
        DefenderUpgradeBehaviour::UpgradePossible(*_balanceService, *_gameModelService, *_model, *_persistent);
    const bool quiet = shown && _remindersBehaviour && !_remindersBehaviour->IsNewEntityUpgrade(_model->Kind);
    UpgradeMarkUtil::Show(UpgradeIcon, shown, quiet);
}

void DefenderRosterCardBehaviour::Update() { healingUpdate(); }

void DefenderRosterCardBehaviour::healingUpdate() {
    // Once _healthful is set this returns at once, so the work stops for a whole defender and
    // refresh is not run again at every Update.
    if (!_model || !_persistent || _healthful || !_defendersManager || !_gameModelService) return;
    // The current health is worked out from the stored health, the last update and the
    // regeneration, and is not written back. With 40 stored of 100, a result of 70 moves the bar
    // to 70 and leaves the card healing; a result of 100 ends it.
    const HealingData data =
        HealingUtil::CalcHealingData(_defendersManager->LastUpdated, _gameModelService->HealingParameters.Regeneration,
                                     _persistent->Health, _model->Health.MaxValue);
    if (brindle::Slider* bar = HealthBar.Get()) {
        bar->SetRange(0, static_cast<float>(_model->Health.MaxValue));
        bar->SetValueWithoutNotify(static_cast<float>(data.Health));
    }
    if (brindle::Text* time = HealTime.Get()) time->SetText(TimeUtil::CooldownToString(static_cast<float>(data.Time)));
    if (data.Health >= _model->Health.MaxValue) {
        // Set before refresh, which reads the flag to choose between the whole and the healing
        // look.
        _healthful = true;
        refresh();
    }
}

bool DefenderRosterCardBehaviour::handleDefendersPersistentsChanged(const DefendersPersistentsChangedEvent&) {
    if (!_model) return true;
    for (const DefenderPersistentModel& record : _gameModelService->PlayerModel.Defenders) {
        if (record.Id != _model->Id) continue;
        // The copy is replaced because the next healing step computes from it; the old record
        // would give an outdated health.
        _persistent = record;
        _model->Health.Value = record.Health;
        if (brindle::Slider* bar = HealthBar.Get()) bar->SetValueWithoutNotify(static_cast<float>(record.Health));
    }
    return true;
}

bool DefenderRosterCardBehaviour::handleDefenderUpgraded(const DefenderUpgradedEvent& message) {
    // The event is matched by kind, not id, so several cards may go on from here.
    if (!_model || message.NewModel.Kind != _model->Kind || !_gameModelService) return true;
    // The upgrade went to one record of the kind: each card of that kind reads its own record and level again,
    // so a second defender of the kind keeps its own.
    std::optional<DefenderModel> model = _gameModelService->GetDefender(_model->Id);
    // If the defender can no longer be found the card keeps what it shows.
    if (!model) return true;
    _model = std::move(model);
    for (const DefenderPersistentModel& record : _gameModelService->PlayerModel.Defenders) {
        if (record.Id == _model->Id) _persistent = record;
    }
    if (brindle::Slider* bar = HealthBar.Get()) {
        // The new model may bring another maximum, so the range is set again along with the value.
        bar->SetRange(0, static_cast<float>(_model->Health.MaxValue));
        // The record's health is preferred; the model's own value serves when there is no record.
        bar->SetValueWithoutNotify(static_cast<float>(_persistent ? _persistent->Health : _model->Health.Value));
    }
    if (brindle::Text* level = Level.Get()) level->SetText(std::to_string(_model->PlayerLevel));
    refreshUpgradeIcon();
    return true;
}

bool DefenderRosterCardBehaviour::handleVisitedEntity(const VisitedEntityEvent& message) {
    // All cards of the visited kind turn quiet together, without working out again whether an
    // upgrade is possible.
    if (_model && message.Kind == _model->Kind) UpgradeMarkUtil::SetQuiet(UpgradeIcon, true);
    return true;
}

}  // namespace brindlemark
