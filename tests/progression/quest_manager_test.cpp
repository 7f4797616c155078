/*
 * Checks how quests load, advance, close and count as notifications, against a fake backend that
 * answers inside the call. load() puts a list into serverQuests and has the manager fetch it;
 * deeds then arrive as events, and the manager's reports are collected in sent. The hooks read
 * loadError and sendError at the time of the call, so a test can switch to failure between two
 * steps. The seen list is kept in the preferences, and analytics events gather in the adapter's
 * queue.
 */
#include "progression/quest_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/net/i_analytics_client.hpp"
#include "engine/platform/preferences.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/quest_notifications_update.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/game_model_service.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/fake_backend_client.hpp"
#include "tests/support/fake_time_service.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

// The error lines of the log, as written.
std::vector<std::string> errorLines(const brindle::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
        if (line.level == brindle::LogLevel::Error) out.push_back(line.text);
    return out;
}

// The count is the total after the deed, not the amount added: a quest at 4 advanced by 1 is
// reported as 5.
struct Sent {
    std::string kind;
    int level;
    int count;
    bool operator==(const Sent&) const = default;
};

using Quests = std::vector<QuestPersistentModel>;

class QuestManagerTest : public ::testing::Test, protected testing::AnalyticsHarness {
protected:
    QuestManagerTest() {
        BalanceData data;
        // The numbers are level and target: win-battle needs 3 at level 1 and 10 at level 2. The
        // tests below depend on these targets to tell finished quests from open ones.
        data.QuestsData = {{"win-battle", 1, 3, {}},
                           {"win-battle", 2, 10, {}},
                           {"heal-defender", 1, 10, {}},
                           {"levelup-castle", 1, 1, {}}};
        balance.Init(std::move(data));
        models.PlayerModel.Properties.Gold = 100;
        models.PlayerModel.Properties.Food = 10;
        models.PlayerModel.Properties.Scrolls = 1;
        backend.OnGetQuestsPersistents = [this](auto callback) { callback(loadError, serverQuests); };
        backend.OnSendQuestUpdate = [this](const std::string& kind, int level, int count, auto callback) {
            sent.push_back({kind, level, count});
            callback(sendError);
        };
        // The list is shared because the handler stays with the harness's event service, which
        // outlives this fixture's own members. The handler's pointer keeps the list alive until
        // then.
        notifications = std::make_shared<std::vector<int>>();
        events.Subscribe<QuestNotificationsUpdate>([n = notifications](const QuestNotificationsUpdate& e) {
            n->push_back(e.Count);
            return true;
        });
    }

    void load(Quests quests) { loadAnswer(std::move(quests)); }
    // Takes an optional so that a test can answer with no list at all, as distinct from an empty
    // one.
    void loadAnswer(std::optional<Quests> quests) {
        serverQuests = std::move(quests);
        manager.Load({});
    }

    FakeBackendClient backend;
    std::optional<Quests> serverQuests;
    BackendError loadError;
    BackendError sendError;
    std::vector<Sent> sent;
    std::shared_ptr<std::vector<int>> notifications;
    // Declared last, so that the backend it is built from exists before it and is destroyed after
    // it.
    QuestManager manager{backend, events, balance, models, adapter, preferences};
};

TEST_F(QuestManagerTest, ADeedAdvancesTheFirstOpenQuestOfItsKindCappedAtItsTarget) {
    struct Case {
        const char* what;
        Quests quests;
        std::string kind;
        int value;
        std::vector<Sent> sent;
        std::vector<int> counts;
    };
    // The last two fields are the expected reports and the counts afterwards. In the capped case 8
    // + 5 = 13 is cut to the target 10, and 10 is reported. Where no quest can advance, because it
    // is finished, its level 7 is not in the balance or the kind differs, nothing is reported.
    const std::vector<Case> cases = {
        {"first in list order",
         {{"win-battle", 1, 0}, {"win-battle", 2, 0}},
         "win-battle",
         1,
         {{"win-battle", 1, 1}},
         {1, 0}},
        {"finished ones are passed over",
         {{"win-battle", 1, 3}, {"win-battle", 2, 4}},
         "win-battle",
         1,
         {{"win-battle", 2, 5}},
         {3, 5}},
        {"capped", {{"heal-defender", 1, 8}}, "heal-defender", 5, {{"heal-defender", 1, 10}}, {10}},
        {"only finished ones", {{"win-battle", 1, 3}}, "win-battle", 1, {}, {3}},
        {"unknown to the balance", {{"win-battle", 7, 0}}, "win-battle", 1, {}, {0}},
        {"other kind", {{"win-battle", 1, 0}}, "heal-defender", 1, {}, {0}},
    };
    for (const Case& c : cases) {
        // Each load replaces the quests of the case before, so the cases do not depend on one
        // another.
        load(c.quests);
        sent.clear();
        events.SendMessage(QuestUpdateEvent(c.kind, c.value));
        EXPECT_EQ(sent, c.sent) << c.what;
        std::vector<int> counts;
        for (const auto& quest : manager.GetQuests()) counts.push_back(quest.Count);
        EXPECT_EQ(counts, c.counts) << c.what;
    }
}

TEST_F(QuestManagerTest, AWonBattleCountsAndAFailedReportKeepsTheAdvance) {
    load({{"win-battle", 1, 0}});
    sendError = "timeout";
    brindle::LogCapture log;
    // The lost battle adds nothing and the won one is a win-battle deed of 1. Its report fails,
    // yet the count stays at 1 and is not rolled back.
    events.SendMessage(BattleStateChangeEvent(EBattleState::Lose, {}));
    events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    EXPECT_EQ(sent, (std::vector<Sent>{{"win-battle", 1, 1}}));
    EXPECT_EQ(manager.GetQuests()[0].Count, 1);
    EXPECT_EQ(errorLines(log), std::vector<std::string>{"timeout"}) << "the error text alone";
    ASSERT_EQ(analyticsTitles(), (std::vector<std::string>{"Quest update"}));
    const Json& values = adapter.Queue()[0].Dict;
    EXPECT_EQ(values["Kind"], "win-battle");
    EXPECT_EQ(values["Level"], 1);
    EXPECT_EQ(values["Count"], 1);
}

TEST_F(QuestManagerTest, ACastleLevelReloadsTheQuestsWhetherOrNotOneAdvanced) {
    load({{"levelup-castle", 1, 0}});
    const int loads = backend.Calls["GetQuestsPersistents"];
    // The reload fetches this list, so it has to be set before the event. With a count of 0 still
    // there, the second event would advance the quest again and send a second report.
    serverQuests = Quests{{"levelup-castle", 1, 1}};  // the backend's copy after the report
    events.SendMessage(QuestUpdateEvent("levelup-castle", 1));
    EXPECT_EQ(backend.Calls["GetQuestsPersistents"], loads + 1) << "after the report";
    events.SendMessage(QuestUpdateEvent("levelup-castle", 1));  // the reloaded quest is finished now
    EXPECT_EQ(backend.Calls["GetQuestsPersistents"], loads + 2) << "at once";
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(QuestManagerTest, NotificationsCountFinishedOrUnseenQuestsOnce) {
    // All three are unseen, and the first is finished as well but counts once, which gives 3.
    // After they are shown, the finished one alone is left.
    load({{"win-battle", 1, 3}, {"win-battle", 2, 1}, {"heal-defender", 1, 0}});
    EXPECT_EQ(manager.GetNotificationsCount(), 3);
    EXPECT_EQ(*notifications, (std::vector<int>{3}));
    manager.ShowCurrentQuests();
    EXPECT_TRUE(manager.IsShowed("win-battle", 2));
    EXPECT_EQ(manager.GetNotificationsCount(), 1) << "the finished quest still counts once seen";
}

TEST_F(QuestManagerTest, TheSeenListIsKeptOnTheDeviceAndABrokenOneIsIgnored) {
    load({{"win-battle", 1, 0}, {"heal-defender", 1, 0}});
    manager.ShowCurrentQuests();
    EXPECT_EQ(preferences.GetString(QuestManager::SHOWED_QUESTS_KEY),
              R"([{"Kind":"win-battle","Level":1},{"Kind":"heal-defender","Level":1}])");

    struct Case {
        std::string text;
        bool seen;  // whether win-battle 1 counts as seen after the load
    };
    const std::vector<Case> cases = {
        {R"([{"Kind":"win-battle","Level":1}])", true},
        {"", true},          // nothing to read: the list in memory stays
        {"not json", true},  // broken: the list in memory stays
        {R"([{"Kind":"win-battle","Level":"one"}])", true},
        {"null", false},  // no list: a new empty one
        {"[]", false},
    };
    for (const Case& c : cases) {
        // A new manager for each case starts without a list in memory. The first Load marks
        // win-battle 1 as seen, and the second reads the case's text, so the result tells whether
        // that text replaced the list or left it.
        QuestManager fresh{backend, events, balance, models, adapter, preferences};
        preferences.SetString(QuestManager::SHOWED_QUESTS_KEY, R"([{"Kind":"win-battle","Level":1}])");
        fresh.Load({});
        preferences.SetString(QuestManager::SHOWED_QUESTS_KEY, c.text);
        fresh.Load({});
        EXPECT_EQ(fresh.IsShowed("win-battle", 1), c.seen) << c.text;
    }
}

TEST_F(QuestManagerTest, ALoadErrorKeepsTheQuestsAndAnAbsentListIsEmpty) {
    load({{"win-battle", 1, 0}});
    loadError = "offline";
    brindle::LogCapture log;
    BackendError answered;
    // The callback gets the plain error, while the log line carries a prefix.
    manager.Load([&](const BackendError& e) { answered = e; });
    EXPECT_EQ(answered, "offline");
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "ERROR during loading quests: offline"));
    EXPECT_EQ(manager.GetQuests().size(), 1u);

    loadError.reset();
    loadAnswer(std::nullopt);
    EXPECT_TRUE(manager.GetQuests().empty());
}

TEST_F(QuestManagerTest, ClosingPaysKnownCodesSkipsOthersAndDropsTheQuestAtOnce) {
    load({{"win-battle", 1, 3}, {"heal-defender", 1, 0}});
    std::optional<UIMainResourcesChangeEvent> resources;
    events.Subscribe<UIMainResourcesChangeEvent>([&](const UIMainResourcesChangeEvent& e) {
        resources = e;
        return true;
    });
    backend.OnCloseQuest = [&](const std::string&, int, auto callback) {
        // Checked inside the request, so it shows that the quest is removed before the backend
        // answers and not because of the answer.
        EXPECT_EQ(manager.GetQuests().size(), 1u) << "gone before the answer";
        // AU goes to gold, 100 + 100 = 200, FD to food, 10 + 3 = 13, and SC to scrolls, 1 + 2 = 3.
        // XP fits none of them: it is skipped with a warning and the rest is still paid.
        callback(std::nullopt, ResourceAmounts{{"AU", 100}, {"XP", 5}, {"FD", 3}, {"SC", 2}});
    };
    brindle::LogCapture log;
    // Starts with an error, so that finding none afterwards also proves that the callback ran.
    BackendError answered = "not called";
    manager.CloseQuest("win-battle", 1, [&](const BackendError& e) { answered = e; });
    EXPECT_FALSE(answered);
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 200);
    EXPECT_EQ(models.PlayerModel.Properties.Food, 13);
    EXPECT_EQ(models.PlayerModel.Properties.Scrolls, 3);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Warning, "XP"));
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->Gold, 200);
    EXPECT_EQ(adapter.Queue().back().Title, "Quest close");
    EXPECT_EQ(adapter.Queue().back().Dict["Remain quests"], 1);

    // A refusal comes after the quest has left the list; it pays nothing and does not put the
    // quest back.
    backend.OnCloseQuest = [](const std::string&, int, auto callback) {
        callback(std::string("refused"), std::nullopt);
    };
    log.Clear();
    manager.CloseQuest("heal-defender", 1, [&](const BackendError& e) { answered = e; });
    EXPECT_EQ(answered, "refused");
    EXPECT_EQ(errorLines(log), std::vector<std::string>{"refused"}) << "the error text alone";
    EXPECT_TRUE(manager.GetQuests().empty()) << "the quest stays removed";
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 200);
}

TEST_F(QuestManagerTest, AnAbsentRewardPaysNothing) {
    load({{"win-battle", 1, 3}});
    // No OnCloseQuest hook is set, so the fake's own answer applies. The empty callback is allowed
    // here, as it is for Load.
    manager.CloseQuest("win-battle", 1, {});
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 100);
    EXPECT_TRUE(manager.GetQuests().empty());
}

TEST_F(QuestManagerTest, ClearSaveEmptiesMemoryAndTheQuestsPreference) {
    load({{"win-battle", 1, 0}});
    manager.ShowCurrentQuests();
    preferences.SetString(QuestManager::QUESTS_KEY, "something");
    manager.ClearSave();
    EXPECT_TRUE(manager.GetQuests().empty());
    EXPECT_FALSE(manager.IsShowed("win-battle", 1));
    // The fallback would come back if the key had been removed, so this shows that the key is kept
    // and its text emptied.
    EXPECT_EQ(preferences.GetString(QuestManager::QUESTS_KEY, "absent"), "");
    EXPECT_NE(preferences.GetString(QuestManager::SHOWED_QUESTS_KEY), "") << "rewritten only at the next save";
}

}  // namespace
}  // namespace brindlemark
