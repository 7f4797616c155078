#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/di/i_tickable.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/defender_persistent_model.hpp"
#include "foundation/models/tower_zone_model.hpp"
#include "foundation/util/date_time.hpp"
#include "foundation/util/game_timer.hpp"
#include "progression/backend/buy_defender_heal_result.hpp"
#include "progression/backend/upgrade_result.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindlemark {

class BalanceService;
class BattleStateChangeEvent;
class DefendersPersistentsChangedEvent;
class EventService;
class GameModelService;
class IBackendClient;
class ITimeService;
class SubscriptionHolder;

/// The player's defenders between battles (a container singleton, created eagerly and ticked each frame): their
/// places in the floors' cells, the settlement of the wounded after a battle, the regeneration sync with the
/// backend, heals for scrolls and upgrades. Everything it changes lives in GameModelService::PlayerModel.
///
/// Record lists from the backend are applied in the order their requests left: an answer to a request older than
/// one already applied, or sent before the current battle started, changes no record (the battle and the newer
/// answer keep what they wrote). Main thread only.
class DefendersManager : public brindle::IInjectable, public brindle::ITickable {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// The catalog name sent with a defender upgrade.
    static constexpr const char* DEFENDERS_CATALOG = "Defender";

    DefendersManager();
    ~DefendersManager() override;

    /// Resolves EventService, GameModelService, ITimeService, BalanceService and, when one is bound,
    /// IBackendClient.
    void Inject(brindle::Container& container) override;
    /// Keeps the five (each must outlive the manager) and subscribes to battle state and record changes. Without a
    /// backend client (null) the error is logged once here; requests are then dropped with an error line and the
    /// regeneration sync stays quiet.
    void Inject(EventService& eventService, GameModelService& gameModelService, const ITimeService& timeService,
                IBackendClient* backendClient, const BalanceService& balanceService);
    /// The wall clock that regeneration estimates read (the system clock by default; tests set their own).
    void SetClock(Clock clock) { _clock = std::move(clock); }

    /// The moment at which the current records were exact; regeneration estimates count from it.
    std::chrono::system_clock::time_point LastUpdated{};

    /// Sets LastUpdated and arms the regeneration countdown (real time) for the wounded record that will be whole
    /// first; no wounded record, or none that regenerates, arms none.
    void Initialize(std::chrono::system_clock::time_point persistentsLastUpdated);
    void Initialize(const DateTime& persistentsLastUpdated) { Initialize(persistentsLastUpdated.Value); }
    /// Per frame: when the countdown has run out and no sync is in flight, asks the backend for fresh records.
    void Tick() override;

    /// Takes the defender off any floor, then writes it into `cell` of `floor` (a floor of the player model),
    /// overwriting what stood there; one TowerZoneModelChangedEvent per change. A cell outside 0..MaxCells-1 is
    /// refused with an error line.
    void AssignDefender(const DefenderModel& defenderModel, TowerZoneModel& floor, int cell);
    /// Empties the first cell, in floor order, holding the defender and publishes TowerZoneModelChangedEvent;
    /// nothing when it stands on no floor.
    void RemoveDefender(const DefenderModel& defenderModel);
    /// Removes every owned defender from every floor, one message each.
    void CleanAll();
    /// The end-of-battle settlement of the wounded on the floors: partial healing, the lightly wounded made whole
    /// and kept, the rest taken off. Returns the number taken off.
    int CleanWounded();
    /// Copies a battle defender's kind, id and health into its record; a model without a record is logged.
    void PersistDefender(const DefenderModel& model);
    /// Sends every record to the backend and applies the answer.
    void SaveDefendersPersistents();
    /// Heals one defender for scrolls; dropped while a heal is in flight.
    void BuyDefenderHeal(const std::string& kind, const std::string& id);
    /// Heals every wounded defender for scrolls; dropped while a heal is in flight. onRefused, when given, is
    /// called with the error text when the backend refuses the heal (the records and scrolls then stay as they
    /// were); it may run after the caller has gone, so it must hold only what outlives the manager's answers.
    void BuyAllDefendersHeal(std::function<void(const std::string& error)> onRefused = {});
    /// One upgrade level for the owned defender of that kind, paid on the backend.
    void UpgradeDefender(const std::string& kind);

    /// Number of wounded records.
    int GetWoundedAmount() const;
    /// Scrolls that would heal every wounded defender now.
    int GetMassHealingCost() const;
    /// MaxDefenders minus the owned defenders standing on the floors.
    int GetFreeSlotsCount() const;

    /// True while a record sync is in flight.
    bool IsRequested() const { return _requested; }
    /// True while a heal purchase is in flight.
    bool IsBuying() const { return _buying; }
    /// The regeneration countdown, or nullptr when none is armed.
    const GameTimer* Timer() const { return _timer ? &*_timer : nullptr; }

private:
    /// True when there is a backend to send `operation` to; otherwise writes an error line.
    bool hasBackend(const char* operation) const;
    void requestDefendersPersistents();
    void requestSync(std::optional<std::vector<DefenderPersistentModel>> list);
    void handleSyncAnswer(long generation, std::optional<std::vector<DefenderPersistentModel>> list);
    void handleHealAnswer(long generation, int healed, const std::optional<BuyDefenderHealResult>& result);
    void applyUpgrade(const std::string& kind, const UpgradeResult& result);
    bool handleBattleStateChanged(const BattleStateChangeEvent& message);
    bool handleDefendersPersistentsChanged(const DefendersPersistentsChangedEvent& message);

    /// Takes the next request number; an answer is fresh when its number is above every number applied.
    long nextGeneration() { return ++_sentGeneration; }
    bool isFresh(long generation) const { return generation > _appliedGeneration; }
    /// Seconds until the record is whole, HealingUtil::NEVER when it never gets there by itself; none when the
    /// record is not wounded or its kind is unknown.
    std::optional<int> secondsToFull(const DefenderPersistentModel& record) const;
    bool isOnTower(const std::string& id) const;
    void publishChange(const TowerZoneModel& floor);

    EventService* _eventService = nullptr;
    GameModelService* _gameModelService = nullptr;
    const ITimeService* _timeService = nullptr;
    IBackendClient* _backendClient = nullptr;
    const BalanceService* _balanceService = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    std::optional<GameTimer> _timer;
    bool _requested = false;
    bool _buying = false;
    long _sentGeneration = 0;
    long _appliedGeneration = 0;
    Clock _clock;
    // Answers that arrive after the manager is gone find this expired and do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brindlemark
