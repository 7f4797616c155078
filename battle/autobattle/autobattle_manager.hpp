#pragma once

#include "engine/di/i_tickable.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/util/game_timer_advanced.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace brindle {
class Container;
}

namespace brindlemark {

class BattleZoneBehaviour;
class DefenceZoneBehaviour;
class EventService;
class ITimeService;
class TowerControllerBehaviour;

/// Plays the floor orders for the player (a ticked container singleton, bound only when the game's Autobattle
/// switch is on): every 0.5 s of game time during a battle, at most one idle floor with a living defender is
/// ordered onto a random squad that stands in a sector the floor can shoot. Nothing happens while game time is
/// stopped. Main thread only.
class AutobattleManager : public brindle::ITickable {
public:
    /// Seconds of game time between two decisions.
    static constexpr float COOLDOWN = 0.5f;

    /// All must outlive the manager.
    AutobattleManager(TowerControllerBehaviour& tower, BattleZoneBehaviour& battleZone, EventService& eventService,
                      const ITimeService& timeService);
    static std::unique_ptr<AutobattleManager> Create(brindle::Container& container);

    void Tick() override;

private:
    bool handleBattleStateChange(const BattleStateChangeEvent& message);

    TowerControllerBehaviour& _tower;
    BattleZoneBehaviour& _battleZone;
    const ITimeService& _timeService;
    EBattleState _battleState = EBattleState::Won;
    std::optional<GameTimerAdvanced> _timer;
    std::vector<brindle::Ref<DefenceZoneBehaviour>> _zones;
    SubscriptionHolder _subscriptions;
};

}  // namespace brindlemark
