/*
 * Turns battle events into one-shot countdowns and, when one runs out, into a text on its own
 * object and a DumbHintEvent. The handlers arm and drop the floor, sector and spell target timers;
 * Update advances them and calls show for the one that expires. With the hints disabled nothing is
 * subscribed, so no timer is ever armed. A battle state other than Started drops the timers and
 * the text, and Update keeps both empty for as long as that state lasts.
 */
#include "ui/battle/dumb_text_behaviour.hpp"

#include "battle/autobattle/autobattle_manager.hpp"
#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/tower/tower_controller_behaviour.hpp"
#include "engine/anim/animator.hpp"
#include "engine/di/container.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/defence_zone_state_changed_event.hpp"
#include "foundation/events/dumb_hint_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/in_battle_select_event.hpp"
#include "foundation/events/spell_search_target_event.hpp"
#include "foundation/events/tactical_pause_event.hpp"
#include "foundation/game_switches.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/localization_service.hpp"

#include <algorithm>

namespace brindlemark {

void DumbTextBehaviour::Inject(brindle::Container& container) {
    Services services;
    services.Events = &container.Resolve<EventService>();
    services.Time = &container.Resolve<ITimeService>();
    services.Localization = &container.Resolve<LocalizationService>();
    // The tower is optional, and without it no floor hint comes. The lambda keeps a raw pointer,
    // so the tower must still exist whenever Update asks for the floors.
    if (const TowerControllerBehaviour* tower = container.TryResolve<TowerControllerBehaviour>())
        services.FloorsWithCharacters = [tower] { return tower->GetFloorsWithCharacters(); };
    services.Tutorial = container.TryResolve<ITutorialGate>();
    // When no switches are found, the defaults of Services stay: hints on, Autobattle off.
    if (const GameSwitches* switches = GameSwitches::FindInTrees(GetScene())) {
        services.Enabled = switches->BattleHints;
        services.Autobattle = switches->Autobattle;
    }
    // The computer also plays when the command line asked for it: the installer then binds its manager.
    services.Autobattle = services.Autobattle || container.TryResolve<AutobattleManager>() != nullptr;
    Inject(services);
}

void DumbTextBehaviour::Inject(Services services) {
    _services = services;
    if (!_services.Enabled) return;
    _subscriptions.emplace(*_services.Events);
    _subscriptions->Subscribe(this, &DumbTextBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &DumbTextBehaviour::handleInBattleSelect);
    _subscriptions->Subscribe(this, &DumbTextBehaviour::handleDefenceZoneStateChanged);
    _subscriptions->Subscribe(this, &DumbTextBehaviour::handleSpellSearchTarget);
    _subscriptions->Subscribe(this, &DumbTextBehaviour::handleTacticalPause);
}

void DumbTextBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

void DumbTextBehaviour::dropTimers() {
    _dumbFloorTimer.reset();
    _dumbSectorTimer.reset();
    _dumbSpellTargetTimer.reset();
}

void DumbTextBehaviour::clearText() {
    if (auto* text = GetGameObject().GetComponent<brindle::Text>()) text->SetText("");
}

void DumbTextBehaviour::dismiss() {
    clearText();
    _services.Events->SendMessage(DumbHintEvent(EHintKind::DismissAll));
}

bool DumbTextBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    _battleState = message.State;
    if (battleRunning()) {
        _dumbFloorTimer.emplace(*_services.Time, DUMB_FLOOR_TIME);
        return true;
    }
    dropTimers();
    dismiss();
    return true;
}

bool DumbTextBehaviour::handleDefenceZoneStateChanged(const DefenceZoneStateChangedEvent& message) {
    const bool idle = message.State == EDefenceZoneState::Idle || message.State == EDefenceZoneState::NoTarget;
    // A timer already running is kept, so zones that go idle one after another do not push the
    // hint back: with messages at 0 s and 1.5 s it still expires at 2 s.
    if (idle && battleRunning() && !_dumbFloorTimer) _dumbFloorTimer.emplace(*_services.Time, DUMB_FLOOR_TIME);
    return true;
}

bool DumbTextBehaviour::handleInBattleSelect(const InBattleSelectEvent& message) {
    // Picking a floor moves the wait on to a sector; leaving the floor or picking a sector moves
    // it back to a floor. Other kinds leave the timers as they are, but the dismissal below runs
    // for every selection, even outside a running battle.
    if (battleRunning()) {
        if (message.SelectKind == ESelectKind::SelectFloor) {
            _dumbSectorTimer.emplace(*_services.Time, DUMB_SECTOR_TIME);
            _dumbFloorTimer.reset();
            _dumbSpellTargetTimer.reset();
        } else if (message.SelectKind == ESelectKind::DeselectFloor ||
                   message.SelectKind == ESelectKind::SelectSector) {
            _dumbFloorTimer.emplace(*_services.Time, DUMB_FLOOR_TIME);
            _dumbSectorTimer.reset();
            _dumbSpellTargetTimer.reset();
        }
    }
    dismiss();
    return true;
}

bool DumbTextBehaviour::handleSpellSearchTarget(const SpellSearchTargetEvent& message) {
    if (message.EnableTarget) {
        _dumbSpellTargetTimer.emplace(*_services.Time, DUMB_SPELL_TARGET_TIME);
    } else {
        // Ending the search drops the floor and sector timers too; the next idle zone or floor
        // selection arms one again.
        dropTimers();
    }
    clearText();
    return true;
}

bool DumbTextBehaviour::handleTacticalPause(const TacticalPauseEvent& message) {
    // The pause menu opens over the middle of the screen, where the hint stands; game time stands still in the
    // pause, so no new hint comes before it ends.
    if (message.State) clearText();
    return true;
}

bool DumbTextBehaviour::fired(std::optional<GameTimer>& timer, float time) {
    if (!timer || !timer->Update()) return false;
    if (_services.Tutorial && _services.Tutorial->HasPlayingStage()) {
        // The wait starts over in full: if the timer expires at 2 s and the tutorial stage ends at
        // 3 s, the hint comes at about 4 s.
        timer.emplace(*_services.Time, time);
        return false;
    }
    // An expired timer stays empty until a handler arms it again, so one wait gives one hint.
    timer.reset();
    return true;
}

// The event goes out even if the object has no Text or Animator; each of these is skipped when
// absent.
void DumbTextBehaviour::show(EHintKind kind, const char* key) {
    _services.Events->SendMessage(DumbHintEvent(kind));
    if (auto* text = GetGameObject().GetComponent<brindle::Text>())
        text->SetText(_services.Localization->Localize(key));
    if (auto* animator = GetGameObject().GetComponent<brindle::Animator>())
        animator->Play("DumbTextAnimation", 0, 0.0f);
}

void DumbTextBehaviour::Update() {
    if (!battleRunning()) {
        dropTimers();
        clearText();
        return;
    }
    if (!_services.Enabled) return;
    // The else-if chain gives at most one hint a frame, and a timer behind the one that fired is
    // not advanced in that frame. With Autobattle the floor timer is not advanced at all, while
    // the other two hints can still come.
    if (!_services.Autobattle && fired(_dumbFloorTimer, DUMB_FLOOR_TIME)) {
        bool idleFloor = false;
        if (_services.FloorsWithCharacters)
            for (const auto& floor : _services.FloorsWithCharacters()) {
                // Any state but Attack makes a floor idle; an empty reference or a floor without a
                // zone does not count.
                const auto* zone = floor ? floor->GetComponent<DefenceZoneBehaviour>() : nullptr;
                idleFloor = idleFloor || (zone && zone->State() != EDefenceZoneState::Attack);
            }
        // The timer is used up even when no floor is idle; handleDefenceZoneStateChanged arms the
        // next one once a zone goes idle.
        if (idleFloor) show(EHintKind::SelectFloor, "dumb-select-floor");
    } else if (fired(_dumbSectorTimer, DUMB_SECTOR_TIME)) {
        show(EHintKind::SelectSector, "dumb-select-sector");
    } else if (fired(_dumbSpellTargetTimer, DUMB_SPELL_TARGET_TIME)) {
        show(EHintKind::SelectSpellTarget, "dumb-select-spell-target");
    }
}

}  // namespace brindlemark
