/*
 * Adds a timed charge to the squad's attack. Update starts and advances the charge while the squad
 * is in the Attack state, and a full charge is reported as a finished target. Stuns, hits and the
 * time scale hold back or stretch the charge, and each such change is also sent to the progress
 * bar.
 */
#include "battle/ai/rechargable_squad_controller.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/progressbar_recharge_state_event.hpp"
#include "foundation/events/squad_finished_target_event.hpp"
#include "foundation/models/enemy_model.hpp"

#include <algorithm>

namespace brindlemark {

RechargableSquadController::RechargableSquadController(SquadServices services) : SquadController(std::move(services)) {
    _ownSubscriptions.emplace(*_services.Events);
    _ownSubscriptions->Subscribe(this, &RechargableSquadController::handleDamageInflicted);
}

void RechargableSquadController::Dispose() {
    SquadController::Dispose();
    if (_ownSubscriptions) _ownSubscriptions->Dispose();
}

// Falls back to 5 s when the squad has no model or the model has no weapon.
float RechargableSquadController::weaponCooldown() const {
    const EnemyModel* model = GetModel();
    return model && model->Weapon ? model->Weapon->Cooldown : DEFAULT_CHARGE_TIME;
}

// Needs a member with a model, otherwise nothing is reset. The charge time becomes the plain
// cooldown, so a time scale has to be set after this call to count.
void RechargableSquadController::Init() {
    if (!GetModel()) return;
    _readyToCharge = false;
    _chargeTime = weaponCooldown();
}

void RechargableSquadController::Update() {
    bool stunned = false;
    for (CharacterBehaviour* member : GetSlaves()) stunned = stunned || member->HasStunned();
    // Only a change is sent. _hasStunned starts as true, so the first Update of a squad without
    // stuns sends Continue.
    if (stunned != _hasStunned) {
        _hasStunned = stunned;
        _services.Events->SendMessage(
            ProgressbarRechargeStateEvent(stunned ? ERechargeState::Pause : ERechargeState::Continue, this));
    }
    // Returning here freezes both the charge and a running damage pause.
    if (stunned) return;

    // _readyToCharge is set only when Update sees the Move state, so a squad has to walk once
    // after Init before it charges.
    if (_readyToCharge && _state == ESquadState::Attack) {
        if (!_chargeTimer) {
            if (canAttackFromSector()) {
                _chargeTimer.emplace(*_services.Time, _chargeTime);
                _services.Events->SendMessage(
                    ProgressbarRechargeStateEvent(ERechargeState::Start, this, 0.0f, _chargeTime, 1.0f));
            }
        } else if (!_delayTimer && _chargeTimer->Update()) {
            completeCharge();
        }
    } else if (_state == ESquadState::WalkAwayAndDie) {
        if (_chargeTimer) stopCharge();
    } else if (_state == ESquadState::Move) {
        _readyToCharge = true;
        if (_chargeTimer) stopCharge();
    }

    // An elapsed pause is cleared only while a charge exists, since the bar is restarted from that
    // charge's elapsed time.
    if (_delayTimer && _delayTimer->Update() && _chargeTimer) {
        _delayTimer.reset();
        _services.Events->SendMessage(
            ProgressbarRechargeStateEvent(ERechargeState::Start, this, _chargeTimer->GetTimer(), _chargeTime, 1.0f));
    }
}

void RechargableSquadController::stopCharge() {
    _chargeTimer.reset();
    _services.Events->SendMessage(ProgressbarRechargeStateEvent(ERechargeState::Finish, this));
}

void RechargableSquadController::completeCharge() {
    // The state stays Attack, so without a new order the next Update can begin another charge.
    _chargeTimer.reset();
    if (_timeScale < 1.0f) _delayTimer.emplace(*_services.Time, SLOW_EXTRA_TIME);
    _services.Events->SendMessage(SquadFinishedTargetEvent(this));
}

void RechargableSquadController::SetTimeScale(float timeScale) {
    // A scale of 0 or less would make the charge endless (or negative): such a value is ignored.
    if (!(timeScale > 0.0f)) return;
    _timeScale = timeScale;
    if (!GetModel()) return;
    // A 6 s cooldown at scale 0.5 takes (6 + 4) / 0.5 = 20 s, and at scale 2 it takes 3 s.
    _chargeTime = (weaponCooldown() + (timeScale < 1.0f ? SLOW_EXTRA_TIME : 0.0f)) / timeScale;
    if (_chargeTimer) {
        // Elapsed seconds are carried over unchanged, not as a share of the charge.
        const float elapsed = _chargeTimer->GetTimer();
        _chargeTimer->Reset(elapsed, _chargeTime);
        _services.Events->SendMessage(
            ProgressbarRechargeStateEvent(ERechargeState::Start, this, elapsed, _chargeTime, 1.0f));
    }
}

void RechargableSquadController::cutRecharge() {
    if (!_chargeTimer) return;
    // With a 10 s charge, 4 s elapsed become 3 s and 0.5 s become 0.
    const float timer = std::max(0.0f, _chargeTimer->GetTimer() - _chargeTime * 0.1f);
    _chargeTimer->Reset(timer);
    _services.Events->SendMessage(ProgressbarRechargeStateEvent(ERechargeState::Start, this, timer, _chargeTime, 1.0f));
}

bool RechargableSquadController::handleDamageInflicted(const CharacterDamageInflictedEvent& message) {
    if (!_chargeTimer) return true;
    const CharacterBehaviour* hit = message.Character.Get();
    if (!hit || !hit->ModelPtr()) return true;
    for (CharacterBehaviour* member : GetSlaves()) {
        if (member->ModelPtr() != hit->ModelPtr()) continue;
        // A further hit replaces the timer: one landing 1 s into the pause makes it last 2.7 s in
        // all.
        _delayTimer.emplace(*_services.Time, DELAY_AFTER_DAMAGE);
        _services.Events->SendMessage(ProgressbarRechargeStateEvent(ERechargeState::Pause, this));
        break;
    }
    return true;
}

}  // namespace brindlemark
