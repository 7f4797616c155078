/*
 * Keeps the player's defender records and floor cells in the player model and reconciles them with
 * the backend's answers. Initialize arms a countdown for the record that heals first; Tick waits
 * for it and sends a sync, whose answer replaces the records, calls Initialize again and publishes
 * the change. Syncs and heals draw numbers from one shared counter, so an answer overtaken by a
 * newer one, or by a battle start, leaves the records alone. Inject must run before the other
 * operations, because they use the service pointers it stores without checking them.
 */
#include "progression/defenders_manager.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/defender_upgraded_event.hpp"
#include "foundation/events/defenders_persistents_changed_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tower_zone_model_changed_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/util/healing_util.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/backend/i_backend_client.hpp"

#include <algorithm>
#include <limits>

namespace brindlemark {

namespace {

// Linear search by id; null when no record matches. The pointer aims into the vector, so it must
// not be kept across anything that replaces or grows the record list, as a sync answer does.
DefenderPersistentModel* findRecord(std::vector<DefenderPersistentModel>& records, const std::string& id) {
    const auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.Id == id; });
    return it == records.end() ? nullptr : &*it;
}

}  // namespace

DefendersManager::DefendersManager() : _clock([] { return std::chrono::system_clock::now(); }) {}

// Defined here because the header only forward-declares SubscriptionHolder, and the unique_ptr
// that owns it needs the complete type to destroy it.
DefendersManager::~DefendersManager() = default;

// Only the backend client is looked up with TryResolve: it alone may be unbound, and a null
// pointer then switches the manager to local changes.
void DefendersManager::Inject(brindle::Container& container) {
    Inject(container.Resolve<EventService>(), container.Resolve<GameModelService>(), container.Resolve<ITimeService>(),
           container.TryResolve<IBackendClient>(), container.Resolve<BalanceService>());
}

void DefendersManager::Inject(EventService& eventService, GameModelService& gameModelService,
                              const ITimeService& timeService, IBackendClient* backendClient,
                              const BalanceService& balanceService) {
    _eventService = &eventService;
    _gameModelService = &gameModelService;
    _timeService = &timeService;
    _backendClient = backendClient;
    _balanceService = &balanceService;
    if (!_backendClient) LogUtil::Error("DefendersManager: no backend client is bound; defender changes stay local");
    _subscriptions = std::make_unique<SubscriptionHolder>(eventService);
    _subscriptions->Subscribe(this, &DefendersManager::handleBattleStateChanged);
    _subscriptions->Subscribe(this, &DefendersManager::handleDefendersPersistentsChanged);
}

// The current health comes from the record, the maximum from the model. An unknown id and a record
// at full health both give no value, so callers skip them alike.
std::optional<int> DefendersManager::secondsToFull(const DefenderPersistentModel& record) const {
    const std::optional<DefenderModel> model = _gameModelService->GetDefender(record.Id);
    if (!model || record.Health >= model->Health.MaxValue) return std::nullopt;
    return HealingUtil::CalcHealingData(LastUpdated, _gameModelService->HealingParameters.Regeneration, record.Health,
                                        model->Health.MaxValue, _clock())
        .Time;
}

void DefendersManager::Initialize(std::chrono::system_clock::time_point persistentsLastUpdated) {
    // Must be set before the loop: secondsToFull measures the healing already done from this
    // moment.
    LastUpdated = persistentsLastUpdated;
    std::optional<int> soonest;
    for (const DefenderPersistentModel& record : _gameModelService->PlayerModel.Defenders) {
        const std::optional<int> seconds = secondsToFull(record);
        // A defender that does not regenerate is never whole by itself: nothing to wait for.
        if (!seconds || *seconds == HealingUtil::NEVER) continue;
        // Keeps the smallest wait: with records due in 300 s and 120 s the countdown is set to 120
        // s.
        if (!soonest || *seconds < *soonest) soonest = seconds;
    }
    // The old countdown goes first, so that a pass that finds nobody regenerating leaves none
    // running from earlier records.
    _timer.reset();
    if (soonest) _timer.emplace(*_timeService, static_cast<float>(*soonest), true);
}

void DefendersManager::Tick() {
    // While a sync is in flight the timer is not even polled, so the countdown cannot send a
    // second one; the answer arms a new countdown through Initialize.
    if (_requested || !_backendClient) return;
    if (_timer && _timer->Update()) requestDefendersPersistents();
}

// Callers ask this before they raise _requested or _buying; otherwise a missing client would leave
// the flag raised with no answer to lower it.
bool DefendersManager::hasBackend(const char* operation) const {
    if (_backendClient) return true;
    LogUtil::Error("No backend client is bound: {0} was not sent", operation);
    return false;
}

bool DefendersManager::isOnTower(const std::string& id) const {
    for (const TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones)
        if (std::find(floor.AssignedDefenders.begin(), floor.AssignedDefenders.end(), id) !=
            floor.AssignedDefenders.end())
            return true;
    return false;
}

void DefendersManager::publishChange(const TowerZoneModel& floor) {
    _eventService->SendMessage(TowerZoneModelChangedEvent(floor, ETowerZoneModelChangeType::Assignment));
}

void DefendersManager::AssignDefender(const DefenderModel& defenderModel, TowerZoneModel& floor, int cell) {
    if (cell < 0 || cell >= TowerZoneModel::MaxCells) {
        LogUtil::Error("Defender {0} cannot stand in cell {1}: a floor has cells 0 to {2}", defenderModel.Id, cell,
                       TowerZoneModel::MaxCells - 1);
        return;
    }
    // Comes after the range check, so a refused cell leaves the defender where it stood, and
    // before the write, so the defender does not end up in two cells. A move therefore publishes
    // two changes: one for the cell left, one for the cell taken.
    RemoveDefender(defenderModel);
    // The cell list grows on demand, with nil ids for the gaps: writing cell 2 of a floor with an
    // empty list makes three entries, the first two nil.
    if (floor.AssignedDefenders.size() <= static_cast<size_t>(cell))
        floor.AssignedDefenders.resize(static_cast<size_t>(cell) + 1, brindle::Guid::NilText());
    floor.AssignedDefenders[static_cast<size_t>(cell)] = defenderModel.Id;
    publishChange(floor);
}

void DefendersManager::RemoveDefender(const DefenderModel& defenderModel) {
    for (TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones) {
        auto& cells = floor.AssignedDefenders;
        // The found cell is overwritten with the nil id rather than erased, because a defender's
        // position is its index: erasing would shift those behind it into other cells.
        const auto it = std::find(cells.begin(), cells.end(), defenderModel.Id);
        if (it == cells.end()) continue;
        *it = brindle::Guid::NilText();
        publishChange(floor);
        return;
    }
}

void DefendersManager::CleanAll() {
    for (TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones) {
        // Removal does not change the list's length, so the index stays valid. An id for which
        // GetDefender has no model keeps its cell.
        for (size_t cell = 0; cell < floor.AssignedDefenders.size(); ++cell) {
            // A copy: the removal overwrites the cell.
            const std::string id = floor.AssignedDefenders[cell];
            if (const std::optional<DefenderModel> model = _gameModelService->GetDefender(id)) RemoveDefender(*model);
        }
    }
}

int DefendersManager::CleanWounded() {
    const HealingParameters& healing = _gameModelService->HealingParameters;
    std::vector<DefenderPersistentModel>& records = _gameModelService->PlayerModel.Defenders;
    int count = 0;
    for (size_t f = 0; f < _gameModelService->PlayerModel.TowerZones.size(); ++f) {
        // The wounded are copied out first, because RemoveDefender below overwrites entries of the
        // very list this loop reads.
        std::vector<DefenderModel> wounded;
        for (const std::string& id : _gameModelService->PlayerModel.TowerZones[f].AssignedDefenders) {
            std::optional<DefenderModel> model = _gameModelService->GetDefender(id);
            if (model && model->Health.Value < model->Health.MaxValue) wounded.push_back(std::move(*model));
        }
        // Counts every wounded defender as leaving; each one made whole below is subtracted again.
        count += static_cast<int>(wounded.size());
        for (const DefenderModel& defender : wounded) {
            DefenderPersistentModel* record = findRecord(records, defender.Id);
            if (!record) continue;
            const int max = defender.Health.MaxValue;
            const int health = defender.Health.Value;
            // The dead are not healed.
            if (health >= 1) {
                // Restores a share of the missing health. With WoundedAutoHeal 0.5, health 40 of
                // 100 gains 30 and becomes 70. The clamp keeps the result from exceeding the
                // maximum or falling below the present health.
                const int gain = brindle::RoundToInt(healing.WoundedAutoHeal * static_cast<float>(max - health));
                record->Health = std::clamp(health + gain, health, max);
            }
            // Measured after the partial heal, from the record. At 70 of 100 the missing share is
            // 0.3: an InstantHeal of 0.35 makes the defender whole and keeps its cell, one of 0.2
            // takes it off. The comparison is strict, so a share equal to the limit also means
            // removal.
            const float missing = static_cast<float>(max - record->Health) / static_cast<float>(max);
            if (missing < healing.InstantHeal) {
                record->Health = max;
                --count;
            } else {
                RemoveDefender(defender);
            }
        }
    }
    return count;
}

// Writes only the local record; the backend learns of it when SaveDefendersPersistents sends the
// list.
void DefendersManager::PersistDefender(const DefenderModel& model) {
    DefenderPersistentModel* record = findRecord(_gameModelService->PlayerModel.Defenders, model.Id);
    if (!record) {
        LogUtil::Error("Persistent for defender " + model.Id + " not found");
        return;
    }
    record->Update(model);
}

// The list is copied into the request, so later changes to the records do not alter what this call
// hands over.
void DefendersManager::SaveDefendersPersistents() { requestSync(_gameModelService->PlayerModel.Defenders); }

// Sends no client records, which makes the call a plain request for the backend's own list.
void DefendersManager::requestDefendersPersistents() { requestSync(std::nullopt); }

void DefendersManager::requestSync(std::optional<std::vector<DefenderPersistentModel>> list) {
    if (!hasBackend("UpdateDefendersPersistents")) return;
    // Raised before the call, because a client that answers before returning would lower the flag
    // first and a later raise would then stick. Saves do not check it, so a save and a countdown
    // sync can overlap; their numbers settle which answer counts.
    _requested = true;
    const long generation = nextGeneration();
    std::weak_ptr<bool> alive = _alive;
    _backendClient->UpdateDefendersPersistents(
        list, [this, alive, generation](const BackendError& error,
                                        std::optional<std::vector<DefenderPersistentModel>> answer) {
            // Must stay ahead of any use of a member: once the manager is destroyed, the captured
            // this dangles and only the weak pointer may be read.
            if (alive.expired()) return;
            // Lowered on errors too, or Tick would never sync again. A failed request leaves
            // _appliedGeneration as it is, so an older request still under way can yet be applied.
            _requested = false;
            if (error) {
                LogUtil::Error(*error);
                return;
            }
            handleSyncAnswer(generation, std::move(answer));
        });
}

void DefendersManager::handleSyncAnswer(long generation, std::optional<std::vector<DefenderPersistentModel>> list) {
    // If requests 3 and 4 are out and 4 is answered first, _appliedGeneration becomes 4 and the
    // answer to 3 is dropped, since 3 is not above 4.
    if (!isFresh(generation)) {
        LogUtil::Debug("Defender records of an older request arrived late: kept the newer ones");
        return;
    }
    _appliedGeneration = generation;
    // An answer without a list keeps the present records, yet still counts as applied, restarts
    // the countdown and publishes the change.
    if (list) _gameModelService->PlayerModel.Defenders = std::move(*list);
    // Follows the replacement because it walks the new records, which are taken as exact at the
    // present moment.
    Initialize(_clock());
    _eventService->SendMessage(DefendersPersistentsChangedEvent());
}

void DefendersManager::BuyDefenderHeal(const std::string& kind, const std::string& id) {
    // One flag serves both kinds of heal, so a single heal also blocks a mass heal and the
    // reverse. It is tested first, so a repeated press writes no error line.
    if (_buying || !hasBackend("BuyDefenderHeal")) return;
    _buying = true;
    const long generation = nextGeneration();
    std::weak_ptr<bool> alive = _alive;
    _backendClient->BuyDefenderHeal(
        kind, id, [this, alive, generation](const BackendError& error, std::optional<BuyDefenderHealResult> result) {
            if (alive.expired()) return;
            _buying = false;
            if (error) {
                LogUtil::Error(*error);
                return;
            }
            handleHealAnswer(generation, 1, result);
        });
}

void DefendersManager::BuyAllDefendersHeal(std::function<void(const std::string& error)> onRefused) {
    // A call dropped here does not reach onRefused, which reports only errors the backend client
    // returns.
    if (_buying || !hasBackend("BuyAllDefendersHeal")) return;
    _buying = true;
    // Counted before sending, because the answer may replace the records with healed ones and the
    // quest needs the number healed.
    const int wounded = GetWoundedAmount();
    const long generation = nextGeneration();
    std::weak_ptr<bool> alive = _alive;
    _backendClient->BuyAllDefendersHeal([this, alive, generation, wounded, onRefused = std::move(onRefused)](
                                            const BackendError& error, std::optional<BuyDefenderHealResult> result) {
        if (alive.expired()) return;
        // Lowered before onRefused runs, so that the callback may start another heal.
        _buying = false;
        if (error) {
            LogUtil::Error(*error);
            if (onRefused) onRefused(*error);
            return;
        }
        handleHealAnswer(generation, wounded, result);
    });
}

void DefendersManager::handleHealAnswer(long generation, int healed,
                                        const std::optional<BuyDefenderHealResult>& result) {
    // Decided once, before _appliedGeneration moves; testing again after the assignment would call
    // this same answer stale.
    const bool fresh = isFresh(generation);
    if (fresh) _appliedGeneration = generation;
    if (result) {
        if (result->DefendersPersistents) {
            if (fresh) _gameModelService->PlayerModel.Defenders = *result->DefendersPersistents;
            // The heal was paid whatever the order of the answers.
            _eventService->SendMessage(QuestUpdateEvent("heal-defender", healed));
        }
        // The answer carries the new total, so it is assigned, not subtracted. The model is
        // updated before the message, so listeners that read the model see the new amount.
        if (fresh && result->NewPlayerScrolls) {
            _gameModelService->PlayerModel.Properties.Scrolls = *result->NewPlayerScrolls;
            _eventService->SendMessage(
                UIMainResourcesChangeEvent(std::nullopt, std::nullopt, *result->NewPlayerScrolls));
        }
    }
    if (!fresh) {
        LogUtil::Debug("Defender records of an older request arrived late: kept the newer ones");
        return;
    }
    Initialize(_clock());
    _eventService->SendMessage(DefendersPersistentsChangedEvent());
}

// Unlike heals, an upgrade raises no flag and takes no request number: each call sends its own
// request, and each successful answer with a result is applied.
void DefendersManager::UpgradeDefender(const std::string& kind) {
    if (!hasBackend("Upgrade")) return;
    std::weak_ptr<bool> alive = _alive;
    _backendClient->Upgrade(kind, DEFENDERS_CATALOG,
                            [this, alive, kind](const BackendError& error, std::optional<UpgradeResult> result) {
                                if (alive.expired()) return;
                                if (error) {
                                    LogUtil::Error(*error);
                                    return;
                                }
                                if (result) applyUpgrade(kind, *result);
                            });
}

void DefendersManager::applyUpgrade(const std::string& kind, const UpgradeResult& result) {
    PlayerPropertiesModel& properties = _gameModelService->PlayerModel.Properties;
    // The totals are stored before the record is looked up, so they hold even when no record of
    // that kind is found.
    properties.Gold = result.AU;
    properties.Food = result.FD;
    properties.Scrolls = result.SC;

    std::vector<DefenderPersistentModel>& records = _gameModelService->PlayerModel.Defenders;
    // The request names a kind, not an id, so the first record of that kind receives the level.
    const auto record = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.Kind == kind; });
    if (record == records.end()) {
        // Only owned defenders are offered for upgrade; the totals are the backend's all the same.
        LogUtil::Error("Upgraded defender {0} is not among the player's defenders", kind);
        _eventService->SendMessage(UIMainResourcesChangeEvent(result.AU, result.FD, result.SC));
        return;
    }
    // The answer holds only resource totals, so the level is raised locally by one. It stays
    // raised even when the balance has no model for it; then only the upgrade event and the refill
    // to the new maximum health are left out.
    ++record->UpgradeLevel;
    if (std::optional<DefenderModel> model = _balanceService->GetDefenderModel(kind, record->UpgradeLevel)) {
        record->Health = model->Health.MaxValue;
        const bool maxLevel = _balanceService->GetDefenderMaxUpgradeLevel(kind) == record->UpgradeLevel;
        _eventService->SendMessage(DefenderUpgradedEvent(std::move(*model), *record, maxLevel));
    } else {
        LogUtil::Error("Defender {0} at level {1} is not in the balance", kind, record->UpgradeLevel);
    }
    _eventService->SendMessage(UIMainResourcesChangeEvent(result.AU, result.FD, result.SC));
    _eventService->SendMessage(QuestUpdateEvent("levelup-defender", 1));
}

// Counts owned records wherever they stand, on a floor or not, including those with no health
// left; records without a model are skipped.
int DefendersManager::GetWoundedAmount() const {
    int count = 0;
    for (const DefenderPersistentModel& record : _gameModelService->PlayerModel.Defenders) {
        const std::optional<DefenderModel> model = _gameModelService->GetDefender(record.Id);
        if (model && record.Health < model->Health.MaxValue) ++count;
    }
    return count;
}

int DefendersManager::GetMassHealingCost() const {
    // A scroll buys at least one minute: a rate of 0 or less in the data would otherwise divide by zero.
    const int minutesPerScroll = std::max(1, _gameModelService->HealingParameters.ScrollHeal);
    // A double, so that adding several very long healing times cannot overflow an int before the
    // final cap.
    double total = 0.0;
    for (const DefenderPersistentModel& record : _gameModelService->PlayerModel.Defenders) {
        const std::optional<int> seconds = secondsToFull(record);
        if (!seconds) continue;
        // Rounded for each defender, not on the sum. With ScrollHeal 10 a scroll covers 600 s:
        // 1700 s costs 3 scrolls, while 250 s rounds to 0, so two such defenders together cost
        // nothing.
        total += brindle::RoundToInt(static_cast<float>(*seconds) / static_cast<float>(minutesPerScroll * 60));
    }
    // A defender that never regenerates costs the most a price can say.
    return static_cast<int>(std::min(total, static_cast<double>(std::numeric_limits<int>::max())));
}

// Goes through the owned records, so each defender counts once and floor ids without a record do
// not count. The difference is not clamped and turns negative if more stand than MaxDefenders.
int DefendersManager::GetFreeSlotsCount() const {
    int standing = 0;
    for (const DefenderPersistentModel& record : _gameModelService->PlayerModel.Defenders)
        if (isOnTower(record.Id)) ++standing;
    return _gameModelService->PlayerModel.Properties.MaxDefenders - standing;
}

bool DefendersManager::handleBattleStateChanged(const BattleStateChangeEvent& message) {
    if (message.State == EBattleState::Started) {
        // Without a countdown Tick sends nothing until Initialize arms a new one. Raising the
        // applied number to the last one sent makes all earlier answers stale: after request 5,
        // the first that can change records is number 6.
        _timer.reset();
        // Records sent for before the battle would undo what the battle writes.
        _appliedGeneration = _sentGeneration;
    }
    return true;
}

// Also runs for the messages this class publishes after a sync or heal, so it must not publish the
// same event itself, or it would trigger itself again. Records without a model stay untouched.
bool DefendersManager::handleDefendersPersistentsChanged(const DefendersPersistentsChangedEvent&) {
    for (DefenderPersistentModel& record : _gameModelService->PlayerModel.Defenders)
        if (const std::optional<DefenderModel> model = _gameModelService->GetDefender(record.Id)) record.Update(*model);
    return true;
}

}  // namespace brindlemark
