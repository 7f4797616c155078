/*
 * Fires a weapon and holds it back until its cooldown has passed. The weapon is ready exactly
 * while _shootCooldownTimer is empty: Attack posts its event and fills it, and Update must keep
 * running to clear it.
 */
#include "battle/armory/weapon_controller.hpp"

#include "battle/ai/i_character_view.hpp"
#include "battle/effects/effects_manager.hpp"
#include "engine/core/random.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/shot_event.hpp"
#include "foundation/events/tower_takes_damage_event.hpp"
#include "foundation/events/weapon_cooldown_tick_event.hpp"

#include <limits>
#include <utility>

namespace brindlemark {

WeaponController::WeaponController(const ITimeService& timeService, WeaponModel weaponModel, EventService& eventService)
    : _timeService(&timeService), _weaponModel(std::move(weaponModel)), _eventService(&eventService) {}

WeaponController::WeaponController(const ITimeService& timeService, WeaponModel weaponModel,
                                   EffectsManager* effectsManager, EventService& eventService)
    : _timeService(&timeService),
      _weaponModel(std::move(weaponModel)),
      _effectsManager(effectsManager),
      _eventService(&eventService) {}

float WeaponController::scaled(float seconds) const {
    // An ice trap sets the scale to 0: the cooldown then never ends.
    if (!(_timeScale > 0.0f)) return std::numeric_limits<float>::infinity();
    // A scale of 0.5 turns a cooldown of 2 seconds into 4.
    return seconds / _timeScale;
}

void WeaponController::startCooldown(float seconds) {
    _cooldownLength = seconds;
    _shootCooldownTimer.emplace(*_timeService, seconds);
}

void WeaponController::Attack(ICharacterView& attacker, brindle::Ref<brindle::GameObject> target) {
    if (_shootCooldownTimer) return;
    if (_weaponModel.Type == EWeaponType::Range) {
        if (_effectsManager && !_weaponModel.ShotEffect.empty())
            _effectsManager->CreateEffectAtPosition(attacker.Position(), _weaponModel.ShotEffect, _weaponModel.Kind);
        _eventService->SendMessage(ShotEvent(_weaponModel, brindle::Ref<ICharacterView>(&attacker), std::move(target)));
    } else {
        // Weapons of other types launch nothing and ignore the target: the tower damage is
        // reported at once.
        _eventService->SendMessage(TowerTakesDamageEvent(_weaponModel));
    }
    // The random part varies the wait from one attack to the next.
    const float r = brindle::Random::Shared().Range(0.0f, RANDOM_SPREAD);
    startCooldown(scaled(_weaponModel.Cooldown * (MIN_COOLDOWN_FACTOR + r)));
}

void WeaponController::Update() {
    if (!_shootCooldownTimer) return;
    if (_weaponModel.CooldownIndication) {
        const float cooldown = _weaponModel.Cooldown;
        // Measured against the unscaled cooldown; a cooldown of 0 reports 1 instead of dividing by
        // zero.
        const float percent = cooldown > 0.0f ? _shootCooldownTimer->GetTimer() / cooldown : 1.0f;
        _eventService->SendMessage(WeaponCooldownTickEvent(_weaponModel.ZoneType, percent));
    }
    if (_shootCooldownTimer->Update()) _shootCooldownTimer.reset();
}

// Replaces a cooldown already running and, unlike Attack, adds no random part.
void WeaponController::ActivateCooldown() { startCooldown(scaled(_weaponModel.Cooldown)); }

void WeaponController::SetTimeScale(float timeScale) {
    _timeScale = timeScale;
    if (!_shootCooldownTimer) return;
    _cooldownLength = scaled(_weaponModel.Cooldown);
    // Hands the timer its current reading together with the new length, so a change of scale does
    // not begin the count again.
    _shootCooldownTimer->Reset(_shootCooldownTimer->GetTimer(), _cooldownLength);
}

bool WeaponController::CanChangeTargetByAttacks(int attacksCount) const {
    // A limit of 0 or less turns this off; a limit of 3 answers true from the third attack on.
    return _weaponModel.ChangeTargetByAttacks > 0 && attacksCount >= _weaponModel.ChangeTargetByAttacks;
}

}  // namespace brindlemark
