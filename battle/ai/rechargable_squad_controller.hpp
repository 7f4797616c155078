#pragma once

#include "battle/ai/squad_controller.hpp"
#include "foundation/util/game_timer.hpp"
#include "foundation/util/game_timer_advanced.hpp"

#include <optional>

namespace brindlemark {

class CharacterDamageInflictedEvent;

/// A squad of chargeable enemies: standing in a sector it may attack from, it charges for its weapon's cooldown
/// (game seconds, divided by the time scale) and then reports its target finished, so that the battle zone orders
/// the next attack. A hit on a member pauses the charge for 1.7 s; a stunned member pauses it until the stun ends.
/// The charge bar follows ProgressbarRechargeStateEvent. Needs SquadServices::Time.
class RechargableSquadController : public SquadController {
public:
    /// Game seconds a hit on a member pauses the charge.
    static constexpr float DELAY_AFTER_DAMAGE = 1.7f;
    /// Charge seconds without a weapon, and the extra charge and pause while the time scale is below 1.
    static constexpr float DEFAULT_CHARGE_TIME = 5.0f;
    static constexpr float SLOW_EXTRA_TIME = 4.0f;

    explicit RechargableSquadController(SquadServices services);

    void Dispose() override;
    void Init() override;
    void Update() override;
    void SetTimeScale(float timeScale) override;
    /// Moves the charge back by a tenth of the charge time (not below 0).
    void cutRecharge();

    /// Seconds of a full charge.
    float ChargeTime() const { return _chargeTime; }
    bool IsCharging() const { return _chargeTimer.has_value(); }
    bool IsPaused() const { return _delayTimer.has_value(); }

private:
    float weaponCooldown() const;
    void stopCharge();
    void completeCharge();
    bool handleDamageInflicted(const CharacterDamageInflictedEvent& message);

    std::optional<GameTimerAdvanced> _chargeTimer;
    std::optional<GameTimer> _delayTimer;
    std::optional<SubscriptionHolder> _ownSubscriptions;
    float _chargeTime = DEFAULT_CHARGE_TIME;
    bool _readyToCharge = false;
    bool _hasStunned = true;
};

}  // namespace brindlemark
