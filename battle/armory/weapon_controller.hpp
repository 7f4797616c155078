#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/weapon_model.hpp"
#include "foundation/util/game_timer_advanced.hpp"

#include <optional>

namespace brindlemark {

class EffectsManager;
class EventService;
class ICharacterView;
class ITimeService;

/// Fires one weapon: keeps its cooldown (game time, divided by the owner's time scale), announces a ranged shot
/// (`ShotEvent`) or a melee blow on the tower (`TowerTakesDamageEvent`), and reports the cooldown's progress for
/// the floor indicators. Owned by its character or tower weapon; replaced whole when the weapon changes.
class WeaponController {
public:
    /// Share of the cooldown a shot's cooldown starts from; a random 0 to RANDOM_SPREAD is added.
    static constexpr float MIN_COOLDOWN_FACTOR = 0.85f;
    static constexpr float RANDOM_SPREAD = 0.3f;

    /// A character's controller. timeService and eventService must outlive it.
    WeaponController(const ITimeService& timeService, WeaponModel weaponModel, EventService& eventService);
    /// A tower weapon's controller: its ranged shots also show the weapon's `ShotEffect` at the shooter, at the
    /// muzzle of a mortar. effectsManager may be null (no effect).
    WeaponController(const ITimeService& timeService, WeaponModel weaponModel, EffectsManager* effectsManager,
                     EventService& eventService);

    /// Fires at target unless a cooldown runs, then starts a cooldown of 85 % to 115 % of `Cooldown`.
    void Attack(ICharacterView& attacker, brindle::Ref<brindle::GameObject> target);
    /// Advances a running cooldown by this step's game time (the owner calls it each step while not stunned).
    void Update();
    /// True when no cooldown runs.
    bool IsCooldownElapsed() const { return !_shootCooldownTimer.has_value(); }
    /// Starts a cooldown of exactly `Cooldown` / time scale seconds.
    void ActivateCooldown();
    /// Changes the time scale (0: the cooldown never ends); a running cooldown keeps its elapsed seconds and gets
    /// the length `Cooldown` / timeScale.
    void SetTimeScale(float timeScale);
    float TimeScale() const { return _timeScale; }

    bool HasWeaponOneShot() const { return _weaponModel.OneShot; }
    float GetAnimationDelay() const { return _weaponModel.AttackAnimationDelay; }
    bool AttackOnFloor() const { return _weaponModel.Explodes; }
    /// True when the weapon forces a target change and attacksCount has reached its `ChangeTargetByAttacks`.
    bool CanChangeTargetByAttacks(int attacksCount) const;

    const WeaponModel& Weapon() const { return _weaponModel; }
    /// Sets the weapon's cooldown, in game-time seconds, for the shots that follow (an attack boost).
    void SetCooldown(float cooldown) { _weaponModel.Cooldown = cooldown; }
    /// Seconds counted, respectively the length, of the running cooldown (0 when none runs).
    float CooldownElapsed() const { return _shootCooldownTimer ? _shootCooldownTimer->GetTimer() : 0.0f; }
    float CooldownLength() const { return _cooldownLength; }

private:
    float scaled(float seconds) const;
    void startCooldown(float seconds);

    const ITimeService* _timeService;
    WeaponModel _weaponModel;
    EffectsManager* _effectsManager = nullptr;
    EventService* _eventService;
    float _timeScale = 1.0f;
    std::optional<GameTimerAdvanced> _shootCooldownTimer;
    float _cooldownLength = 0.0f;
};

}  // namespace brindlemark
