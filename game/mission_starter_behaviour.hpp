#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace brindle {
class TextResources;
}

namespace brindlemark {

class BalanceService;
class EventService;
class GameModelService;
class TowerControllerBehaviour;
class UiEndBattleEvent;
class WavesControllerBehaviour;

/// Development builds: starts one mission of the built-in missions ("TestGameModel/Missions") as soon as the
/// balance is loaded and the tower stands, for playing, screenshotting and timing a battle before the missions
/// map exists. Started by the game manager for `--start-mission ID`. Keeps the battle's result.
class MissionStarterBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// The command-line flag (development builds) and the built-in missions it reads.
    static constexpr const char* FLAG = "start-mission";
    static constexpr const char* MISSIONS_RESOURCE = "TestGameModel/Missions";

    /// What a finished battle gave, and a hash of the player's state after it (tower and defender health).
    struct Result {
        bool Won = false;
        int Killed = 0;
        int Power = 0;
        int Waves = 0;
        int Wounded = 0;
        uint64_t StateHash = 0;
        /// Frames from the battle's start to its end.
        int Frames = 0;
    };

    void Inject(brindle::Container& container) override;
    void SetMission(int missionId) { _missionId = missionId; }
    bool Started() const { return _started; }
    const std::optional<Result>& BattleResult() const { return _result; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void start();
    bool handleEndBattle(const UiEndBattleEvent& message);

    int _missionId = 0;
    bool _started = false;
    int _frames = 0;
    std::optional<Result> _result;
    EventService* _eventService = nullptr;
    const BalanceService* _balance = nullptr;
    GameModelService* _models = nullptr;
    const brindle::TextResources* _resources = nullptr;
    TowerControllerBehaviour* _tower = nullptr;
    WavesControllerBehaviour* _waves = nullptr;
    std::optional<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
