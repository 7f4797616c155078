#pragma once

#include "foundation/models/quest_persistent_model.hpp"
#include "progression/quest_id.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {
class Container;
class Preferences;
}  // namespace brindle

namespace brindlemark {

class AnalyticsAdapter;
class BalanceService;
class BattleStateChangeEvent;
class EventService;
class GameModelService;
class IBackendClient;
class QuestUpdateEvent;
class SubscriptionHolder;

/// The player's current quests (a container singleton, made when first needed; start-up calls Load).
///
/// Deeds reported with QuestUpdateEvent (and a won battle, counted as "win-battle") advance the first open quest
/// of their kind, capped at its target, and each advance is reported to the backend. Finished quests are closed
/// for their reward. The quests the player has seen are kept on the device ("ShowedQuests") so that the town can
/// show how many are finished or new. Main thread only.
class QuestManager {
public:
    /// The error text of an answer: none on success.
    using Error = std::optional<std::string>;
    using Callback = std::function<void(const Error&)>;

    /// Device preference: the seen quests as a JSON array of {"Kind", "Level"}.
    static constexpr std::string_view SHOWED_QUESTS_KEY = "ShowedQuests";
    /// Device preference emptied by ClearSave.
    static constexpr std::string_view QUESTS_KEY = "Quests";

    /// All collaborators must outlive the manager. Subscribes to the quest and battle messages.
    QuestManager(IBackendClient& backendClient, EventService& eventService, const BalanceService& balanceService,
                 GameModelService& gameModelService, AnalyticsAdapter& analyticsAdapter,
                 brindle::Preferences& preferences);
    /// The container's factory.
    static std::unique_ptr<QuestManager> Create(brindle::Container& container);
    ~QuestManager();
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

    /// Fetches the current quests and the seen list, then publishes the notification count. On an error the
    /// previous quests stay and the callback gets the error text.
    void Load(Callback callback);
    /// The current quests themselves (changed in place by advances and closes).
    const std::vector<QuestPersistentModel>& GetQuests() const { return _quests; }
    bool IsShowed(const std::string& kind, int level) const;
    /// Marks every current quest as seen and keeps the list on the device.
    void ShowCurrentQuests();
    /// Current quests that are finished or not yet seen (a quest that is both counts once).
    int GetNotificationsCount() const;
    /// Takes a finished quest's reward. The quest leaves the list at once, whatever the backend answers; reward
    /// codes other than "AU", "FD" and "SC" are logged and skipped.
    void CloseQuest(const std::string& kind, int level, Callback callback);
    /// Empties the "Quests" preference and both lists in memory ("ShowedQuests" is rewritten at the next save).
    void ClearSave();

    /// Whether the quest has reached its target (false for a quest the balance does not know).
    bool IsFinished(const QuestPersistentModel& quest) const;

private:
    bool handleQuestUpdate(const QuestUpdateEvent& e);
    bool handleBattleStateChange(const BattleStateChangeEvent& e);
    void advance(const std::string& kind, int value);
    void readShowed();
    void saveShowed();

    IBackendClient& _backendClient;
    EventService& _eventService;
    const BalanceService& _balanceService;
    GameModelService& _gameModelService;
    AnalyticsAdapter& _analyticsAdapter;
    brindle::Preferences& _preferences;
    std::vector<QuestPersistentModel> _quests;
    std::vector<QuestID> _showed;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
