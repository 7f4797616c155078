/*
 * Keeps the player's quests in memory, moves them on as game events arrive and reports progress
 * and closing to the backend. Load fills _quests from the backend and _showed from the
 * preferences; the notification count is worked out from both. Battle and quest events meet in
 * advance(), which changes the local quest first and then sends the new count. The backend answers
 * capture this, so the manager must still exist when they arrive.
 */
#include "progression/quest_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/platform/preferences.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/quest_notifications_update.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/models/model_json.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/game_model_service.hpp"
#include "progression/backend/i_backend_client.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

// Quest kinds the code itself refers to: a won battle advances the first, and an event for the
// second also reloads the quest list.
constexpr const char* WIN_BATTLE = "win-battle";
constexpr const char* LEVELUP_CASTLE = "levelup-castle";

}  // namespace

QuestManager::QuestManager(IBackendClient& backendClient, EventService& eventService,
                           const BalanceService& balanceService, GameModelService& gameModelService,
                           AnalyticsAdapter& analyticsAdapter, brindle::Preferences& preferences)
    : _backendClient(backendClient),
      _eventService(eventService),
      _balanceService(balanceService),
      _gameModelService(gameModelService),
      _analyticsAdapter(analyticsAdapter),
      _preferences(preferences),
      _subscriptions(std::make_unique<SubscriptionHolder>(eventService)) {
    // Events are handled from construction on. Before the first Load the list is empty, so they
    // advance nothing, though a castle level-up already triggers a Load.
    _subscriptions->Subscribe(this, &QuestManager::handleQuestUpdate);
    _subscriptions->Subscribe(this, &QuestManager::handleBattleStateChange);
}

std::unique_ptr<QuestManager> QuestManager::Create(brindle::Container& container) {
    return std::make_unique<QuestManager>(container.Resolve<IBackendClient>(), container.Resolve<EventService>(),
                                          container.Resolve<BalanceService>(), container.Resolve<GameModelService>(),
                                          container.Resolve<AnalyticsAdapter>(),
                                          container.Resolve<brindle::Preferences>());
}

QuestManager::~QuestManager() = default;

void QuestManager::Load(Callback callback) {
    _backendClient.GetQuestsPersistents(
        [this, callback](const BackendError& error, std::optional<std::vector<QuestPersistentModel>> quests) {
            // On an error the old quests and seen marks stay in place. The callback may be empty,
            // as it is when advance() calls Load.
            if (error) {
                brindle::Log::Error("ERROR during loading quests: " + *error);
                if (callback) callback(error);
                return;
            }
            // Must come before the count below, which treats each quest missing from _showed as
            // new.
            readShowed();
            // An answer without a list holds no quests.
            _quests = quests ? std::move(*quests) : std::vector<QuestPersistentModel>{};
            _eventService.SendMessage(QuestNotificationsUpdate(GetNotificationsCount()));
            if (callback) callback(std::nullopt);
        });
}

bool QuestManager::IsFinished(const QuestPersistentModel& quest) const {
    const std::optional<QuestModel> model = _balanceService.GetQuestModel(quest.Kind, quest.Level);
    // A quest the balance does not know counts as unfinished.
    return model && quest.Count >= model->Amount;
}

bool QuestManager::IsShowed(const std::string& kind, int level) const {
    return std::ranges::any_of(_showed, [&](const QuestID& id) { return id.Kind == kind && id.Level == level; });
}

// Adds only quests not yet marked, so repeated calls create no duplicates. Marks of quests closed
// later stay in the list.
void QuestManager::ShowCurrentQuests() {
    for (const QuestPersistentModel& quest : _quests)
        if (!IsShowed(quest.Kind, quest.Level)) _showed.push_back({quest.Kind, quest.Level});
    saveShowed();
}

int QuestManager::GetNotificationsCount() const {
    // A quest counts once even when it is both finished and unseen. With one finished and seen,
    // one new, and one seen but still open, the result is 2.
    return static_cast<int>(std::ranges::count_if(_quests, [&](const QuestPersistentModel& quest) {
        return IsFinished(quest) || !IsShowed(quest.Kind, quest.Level);
    }));
}

bool QuestManager::handleBattleStateChange(const BattleStateChangeEvent& e) {
    if (e.State == EBattleState::Won) advance(WIN_BATTLE, 1);
    return true;
}

bool QuestManager::handleQuestUpdate(const QuestUpdateEvent& e) {
    advance(e.Kind, e.Value);
    return true;
}

void QuestManager::advance(const std::string& kind, int value) {
    // Picks the first unfinished quest of the kind, in list order; others of the same kind do not
    // move.
    auto open = std::ranges::find_if(_quests, [&](const QuestPersistentModel& quest) {
        if (quest.Kind != kind) return false;
        // A quest the balance does not know has no target: it cannot be advanced or finished.
        if (!_balanceService.GetQuestModel(quest.Kind, quest.Level)) {
            brindle::Log::Warning("Quest " + quest.Kind + " level " + std::to_string(quest.Level) +
                                  " is not in QuestsData: not counted");
            return false;
        }
        return !IsFinished(quest);
    });
    if (open == _quests.end()) {
        if (kind == LEVELUP_CASTLE) Load({});  // a castle level can open new quests
        return;
    }
    // The search accepted only a quest with a balance model, so the optional holds a value here.
    const int amount = _balanceService.GetQuestModel(open->Kind, open->Level)->Amount;
    // Progress stops at the target: a count of 4 plus 3 with a target of 5 gives 5, and the
    // surplus is not carried to another quest.
    open->Count = std::min(open->Count + value, amount);
    // Copied out because the answer can come after a Load has replaced _quests, which would leave
    // the iterator invalid.
    const std::string questKind = open->Kind;
    const int level = open->Level;
    const int count = open->Count;
    // Sends the new total, not the step. An error is logged and the local count stays as raised.
    _backendClient.SendQuestUpdate(
        questKind, level, count, [this, kind, questKind, level, count](const BackendError& error) {
            if (error) brindle::Log::Error(*error);
            // Reloading waits for the answer, so that the fetched list does not overtake the
            // update just sent.
            if (kind == LEVELUP_CASTLE) Load({});
            _analyticsAdapter.AddEvent("Quest update", Json{{"Kind", questKind}, {"Level", level}, {"Count", count}});
        });
}

void QuestManager::CloseQuest(const std::string& kind, int level, Callback callback) {
    // The callback captures this copy because the kind parameter is a reference that may be gone
    // when the answer comes.
    const QuestID id{kind, level};
    // The quest leaves the local list before the backend answers, so the notification count drops
    // it at once. An error does not put it back; the next successful Load sets the list anew.
    std::erase_if(_quests, [&](const QuestPersistentModel& quest) { return id.Matches(quest); });
    _backendClient.CloseQuest(
        kind, level, [this, id, callback](const BackendError& error, std::optional<ResourceAmounts> reward) {
            if (error) {
                brindle::Log::Error(*error);
                if (callback) callback(error);
                return;
            }
            PlayerPropertiesModel& properties = _gameModelService.PlayerModel.Properties;
            if (reward) {
                // Amounts are added to what the player has: 100 gold and a reward of 50 under "AU"
                // make 150. An unknown code is skipped with a warning and the rest of the reward
                // still counts.
                for (const auto& [code, amount] : *reward) {
                    if (code == "AU") {
                        properties.Gold += amount;
                    } else if (code == "FD") {
                        properties.Food += amount;
                    } else if (code == "SC") {
                        properties.Scrolls += amount;
                    } else {
                        brindle::Log::Warning("Quest " + id.Kind + " level " + std::to_string(id.Level) +
                                              ": unknown reward code '" + code + "' skipped");
                    }
                }
            }
            // Carries the totals after the reward, not the amounts gained, and is sent even when
            // the answer holds no reward.
            _eventService.SendMessage(UIMainResourcesChangeEvent(properties.Gold, properties.Food, properties.Scrolls));
            // The closed quest was removed before the request, so the remaining number does not
            // include it.
            _analyticsAdapter.AddEvent(
                "Quest close",
                Json{{"Kind", id.Kind}, {"Level", id.Level}, {"Remain quests", static_cast<int>(_quests.size())}});
            if (callback) callback(std::nullopt);
        });
}

void QuestManager::ClearSave() {
    _preferences.SetString(QUESTS_KEY, "");
    _quests.clear();
    _showed.clear();
}

void QuestManager::readShowed() {
    const std::string text = _preferences.GetString(SHOWED_QUESTS_KEY);
    if (text.empty()) return;
    try {
        // _showed is assigned only once the whole text has been parsed; a parse error leaves the
        // former list untouched.
        _showed = FromJsonText<std::vector<QuestID>>(text);
    } catch (const ModelJsonError& error) {
        brindle::Log::Warning(std::string("The preference ") + std::string(SHOWED_QUESTS_KEY) + " cannot be read (" +
                              error.what() + "): the seen quests stay as they were");
    }
}

// Replaces the stored text with the whole list, in the form readShowed() parses back.
void QuestManager::saveShowed() {
    _preferences.SetString(SHOWED_QUESTS_KEY, ToJsonText(_showed));
    _preferences.Save();
}

}  // namespace brindlemark
