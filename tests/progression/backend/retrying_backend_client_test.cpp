/*
 * Puts a scripted backend behind the retrying client and watches what the caller, the overlay, the
 * game clock and the back key see. A wrapped call opens a loading on the splash and goes on to the
 * scripted backend, which notes it and replies at once or when the test releases it. A failure
 * that may pass is kept from the caller and the call repeated after 20 seconds of real time, while
 * a refusal goes straight back. The splash, clock, UI, models and analytics queue come from the
 * harness, and tests move time on with seconds and frames.
 */
#include "progression/backend/retrying_backend_client.hpp"

#include "engine/core/log.hpp"
#include "tests/progression/splash_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brindlemark {
namespace {

/// A backend whose every operation writes its name into a journal and answers at once, with the next error the
/// test queued for that operation, or later, when the test holds the operation.
class ScriptedBackend : public IBackendClient {
public:
    // Each override hands step a small lambda that fits the error to its own callback type. Where
    // there is a result, it is nullopt even on success, except in Purchase, ResourcesPurchase and
    // UpgradeTower.
    void Login(Callback<> c) override {
        step("Login", [c](auto e) { c(e); });
    }
    void LoadBalanceData(Callback<std::optional<BalanceData>> c) override {
        step("LoadBalanceData", [c](auto e) { c(e, std::nullopt); });
    }
    void SaveAssignments(const PlayerModel& model, Callback<> c) override {
        // Noted on arrival, so a test can tell which state of the model was sent with each call.
        savedGold.push_back(model.Properties.Gold);
        step("SaveAssignments", [c](auto e) { c(e); });
    }
    void LoadPlayerModel(Callback<std::optional<LoadPlayerModelResult>> c) override {
        step("LoadPlayerModel", [c](auto e) { c(e, std::nullopt); });
    }
    void SaveTutorial(const TutorialData&, Callback<> c) override {
        step("SaveTutorial", [c](auto e) { c(e); });
    }
    void ResetReadonlyPlayerData(Callback<> c) override {
        step("ResetReadonlyPlayerData", [c](auto e) { c(e); });
    }
    void GetMissions(Callback<std::optional<MissionsData>> c) override {
        step("GetMissions", [c](auto e) { c(e, std::nullopt); });
    }
    void LoadShopContent(Callback<std::optional<ShopContent>> c) override {
        step("LoadShopContent", [c](auto e) { c(e, std::nullopt); });
    }
    void LoadResourcesShopContent(Callback<std::optional<ResourcesShopContent>> c) override {
        step("LoadResourcesShopContent", [c](auto e) { c(e, std::nullopt); });
    }
    void Purchase(std::shared_ptr<SellingItemModel> item, Callback<std::shared_ptr<SellingItemModel>> c) override {
        step("Purchase", [c, item](auto e) {
            // The id is written when the answer is given, not when the call arrives, and not at
            // all on an error. The lambda shares ownership of the item, so a held purchase keeps
            // it alive.
            if (!e) item->Id = "new-id";
            c(e, e ? nullptr : item);
        });
    }
    void ResourcesPurchase(const ResourcesShopItemModel&, Callback<std::optional<ResourceAmounts>> c) override {
        step("ResourcesPurchase", [c](auto e) { c(e, e ? std::nullopt : std::optional(ResourceAmounts{{"SC", 7}})); });
    }
    void UpgradeTower(Callback<bool> c) override {
        step("UpgradeTower", [c](auto e) { c(e, !e); });
    }
    void FinishBattle(Callback<std::optional<FinishBattleResult>> c, bool won, int missionId, int power) override {
        finishArguments.push_back({won ? 1 : 0, missionId, power});
        step("FinishBattle", [c](auto e) { c(e, std::nullopt); });
    }
    void UpdateSpellsPersistents(const std::optional<std::vector<SpellPersistentModel>>&,
                                 Callback<std::optional<std::vector<SpellPersistentModel>>> c) override {
        step("UpdateSpellsPersistents", [c](auto e) { c(e, std::nullopt); });
    }
    void BuySpellCharge(const std::string&, Callback<std::optional<BuySpellChargeResult>> c) override {
        step("BuySpellCharge", [c](auto e) { c(e, std::nullopt); });
    }
    void UpdateDefendersPersistents(const std::optional<std::vector<DefenderPersistentModel>>&,
                                    Callback<std::optional<std::vector<DefenderPersistentModel>>> c) override {
        step("UpdateDefendersPersistents", [c](auto e) { c(e, std::nullopt); });
    }
    void BuyDefenderHeal(const std::string&, const std::string&,
                         Callback<std::optional<BuyDefenderHealResult>> c) override {
        step("BuyDefenderHeal", [c](auto e) { c(e, std::nullopt); });
    }
    void BuyAllDefendersHeal(Callback<std::optional<BuyDefenderHealResult>> c) override {
        step("BuyAllDefendersHeal", [c](auto e) { c(e, std::nullopt); });
    }
    void Upgrade(const std::string&, const std::string&, Callback<std::optional<UpgradeResult>> c) override {
        step("Upgrade", [c](auto e) { c(e, std::nullopt); });
    }
    void GetQuestsPersistents(Callback<std::optional<std::vector<QuestPersistentModel>>> c) override {
        step("GetQuestsPersistents", [c](auto e) { c(e, std::nullopt); });
    }
    void SendQuestUpdate(const std::string&, int, int, Callback<> c) override {
        step("SendQuestUpdate", [c](auto e) { c(e); });
    }
    void CloseQuest(const std::string&, int, Callback<std::optional<ResourceAmounts>> c) override {
        step("CloseQuest", [c](auto e) { c(e, std::nullopt); });
    }
    std::optional<std::string> GetAccountID() const override { return "player-7"; }
    // Applies to the next call only: step takes the id and leaves an empty one behind.
    void UseRequestId(std::string id) override { nextRequestId = std::move(id); }

    /// Answers the oldest held call of that operation.
    void answer(const std::string& name) {
        // Held calls are appended as they arrive, so the first match is the oldest one.
        const auto it = std::find_if(held.begin(), held.end(), [&](const auto& h) { return h.first == name; });
        if (it == held.end()) {
            // This records a failure without ending the function, hence the return: the iterator
            // points at nothing that could be called.
            ADD_FAILURE() << "no held call of " << name;
            return;
        }
        // Taken out of the list before it runs, because the reply may start another operation that
        // is held too. That would grow the vector and invalidate the iterator.
        auto call = std::move(it->second);
        held.erase(it);
        call();
    }
    int calls(const std::string& name) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), name));
    }

    /// Per operation, the errors its next calls answer with, in order; then successes.
    std::map<std::string, std::deque<std::string>> errors;
    /// Operations whose answers wait for answer().
    std::vector<std::string> holding;
    std::vector<std::string> journal;
    std::vector<int> savedGold;
    std::vector<std::vector<int>> finishArguments;
    /// The request id each call of the journal took (empty: none was set).
    std::vector<std::string> requestIds;

private:
    // The common path of the operations. Name and request id are appended together, so the same
    // index in journal and requestIds means the same call. The error is drawn when the call is
    // made, not when it is answered, so a held call keeps the error that was queued for it.
    void step(const std::string& name, std::function<void(const BackendError&)> reply) {
        journal.push_back(name);
        requestIds.push_back(std::exchange(nextRequestId, std::string()));
        BackendError error;
        // Looking up an operation the test never mentioned creates an empty queue for it, which
        // counts as success.
        if (auto& queued = errors[name]; !queued.empty()) {
            error = queued.front();
            queued.pop_front();
        }
        // Captured by value, since a held call runs after step has returned.
        auto call = [reply, error] { reply(error); };
        if (std::find(holding.begin(), holding.end(), name) != holding.end()) {
            held.emplace_back(name, std::move(call));
        } else {
            call();
        }
    }

    // A list of pairs and not a map, because one operation may be waiting several times over.
    std::vector<std::pair<std::string, std::function<void()>>> held;
    std::string nextRequestId;
};

// The beginning of the text decides what happens. Failures that are retried start with "Error
// during"; the refusals further down start differently and go to the caller.
const std::string TIMEOUT = "Error during purchasing: Timeout: no answer in 10 s";

class RetryingBackendClientTest : public ::testing::Test, protected testing::SplashHarness {
protected:
    // The harness is a base class, so splash, adapter and models exist before the client is built
    // from them. For the same reason inner is declared ahead of client.
    RetryingBackendClientTest() : client(inner, brindle::Ref<LoadingSplashBehaviour>(splash), adapter, models) {}

    /// Calls an operation by name through the retrying client; each answer adds one line to `answers`, with the
    /// error text when there was one.
    void call(const std::string& name) {
        // The trailing pack takes whatever results follow the error, so this one lambda fits all
        // the callback types below. The name is captured by copy because the answer may come long
        // after this function has returned.
        auto done = [this, name](const BackendError& e, auto&&...) { answers.push_back(name + (e ? ": " + *e : "")); };
        // A name that matches none of these lines calls nothing and so adds no answer.
        if (name == "SaveAssignments") client.SaveAssignments(models.PlayerModel, done);
        if (name == "SaveTutorial") client.SaveTutorial(TutorialData{}, done);
        if (name == "ResetReadonlyPlayerData") client.ResetReadonlyPlayerData(done);
        if (name == "GetMissions") client.GetMissions(done);
        if (name == "LoadShopContent") client.LoadShopContent(done);
        if (name == "LoadResourcesShopContent") client.LoadResourcesShopContent(done);
        if (name == "Purchase") client.Purchase(item, done);
        if (name == "ResourcesPurchase") client.ResourcesPurchase(ResourcesShopItemModel{"bundle-3"}, done);
        if (name == "UpgradeTower") client.UpgradeTower(done);
        if (name == "FinishBattle") client.FinishBattle(done, true, 12, 340);
        if (name == "UpdateSpellsPersistents") client.UpdateSpellsPersistents(std::nullopt, done);
        if (name == "BuySpellCharge") client.BuySpellCharge("ice-trap", done);
        if (name == "UpdateDefendersPersistents") client.UpdateDefendersPersistents(std::nullopt, done);
        if (name == "BuyDefenderHeal") client.BuyDefenderHeal("archer", "d-1", done);
        if (name == "BuyAllDefendersHeal") client.BuyAllDefendersHeal(done);
        if (name == "Upgrade") client.Upgrade("bow", "Weapon", done);
        if (name == "GetQuestsPersistents") client.GetQuestsPersistents(done);
        if (name == "SendQuestUpdate") client.SendQuestUpdate("kill-goblins", 1, 3, done);
        if (name == "CloseQuest") client.CloseQuest("kill-goblins", 1, done);
        if (name == "Login") client.Login(done);
        if (name == "LoadBalanceData") client.LoadBalanceData(done);
        if (name == "LoadPlayerModel") client.LoadPlayerModel(done);
    }
    /// The analytics events queued so far, as "title {values}" without the stamps every event carries.
    std::vector<std::string> analytics() const {
        std::vector<std::string> lines;
        for (const AnalyticsRecord& record : adapter.Queue()) {
            // A copy, so removing the two stamps does not touch the record in the queue.
            Json values = record.Dict;
            values.erase("PlayMinutes");
            values.erase("Day");
            lines.push_back(record.Title + (values.empty() ? "" : " " + values.dump()));
        }
        return lines;
    }

    ScriptedBackend inner;
    // Starts without an id; the scripted backend fills it in when a purchase succeeds.
    std::shared_ptr<SellingItemModel> item =
        std::make_shared<SellingItemModel>(SellingItemModel{"Defenders", "archer"});
    RetryingBackendClient client;
    std::vector<std::string> answers;
};

TEST_F(RetryingBackendClientTest, EveryWrappedCallOpensOnTheOverlayAsVisibleOrSilentAndReportsItsSuccess) {
    struct Case {
        std::string operation;
        // True when the overlay is shown and the back key blocked from the call until its answer.
        // A silent call raises the number of loadings and shows nothing.
        bool visible;
        std::string analytics;  // empty: none
    };
    const std::vector<Case> cases = {
        {"GetQuestsPersistents", false, ""},
        {"SendQuestUpdate", false, ""},
        {"CloseQuest", true, ""},
        {"SaveAssignments", false, ""},
        {"SaveTutorial", false, ""},
        {"ResetReadonlyPlayerData", false, ""},
        {"UpgradeTower", true, R"(Upgrade tower {"Level":5})"},
        {"FinishBattle", false, ""},
        {"GetMissions", false, ""},
        {"LoadShopContent", false, ""},
        {"LoadResourcesShopContent", false, ""},
        {"Purchase", false, R"(Purchase {"Item":"archer"})"},
        {"UpdateSpellsPersistents", false, ""},
        {"ResourcesPurchase", true, R"(Purchase {"Item":"bundle-3"})"},
        {"BuySpellCharge", true, R"(Buy spell charge {"Spell":"ice-trap"})"},
        {"UpdateDefendersPersistents", false, ""},
        {"BuyDefenderHeal", true, R"(Buy defender heal {"Defender":"archer"})"},
        {"BuyAllDefendersHeal", true, "Buy all defenders heal"},
        {"Upgrade", true, R"(Upgrade item {"Item":"bow"})"},
    };
    models.PlayerModel.Properties.Level = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Holding the answer keeps the call open, so the state between request and answer can be
        // examined.
        inner.holding = {c.operation};
        answers.clear();
        // The queue keeps growing over the loop, so each case is measured against its size at the
        // start.
        const std::size_t before = adapter.Queue().size();
        // The event carries one more than the level found at the answer. The level goes from 3 to
        // 4 while the call is held, which gives 4 + 1 = 5; reading it at the call would give 3 + 1
        // = 4.
        if (c.operation == "UpgradeTower") models.PlayerModel.Properties.Level = 3;
        call(c.operation);
        EXPECT_EQ(splash->Loadings(), 1);
        EXPECT_EQ(overlayShown(), c.visible);
        EXPECT_EQ(ui.BackstackBlocked(), c.visible);
        EXPECT_FALSE(captionShown());
        EXPECT_TRUE(answers.empty());

        // The tower's level is read when the answer comes, before the caller raises it.
        if (c.operation == "UpgradeTower") models.PlayerModel.Properties.Level = 4;
        inner.answer(c.operation);
        EXPECT_EQ(answers, std::vector<std::string>{c.operation});
        EXPECT_EQ(splash->Loadings(), 0);
        EXPECT_FALSE(overlayShown());
        EXPECT_FALSE(ui.BackstackBlocked());
        EXPECT_TRUE(clock.Active());
        const std::vector<std::string> events = analytics();
        // Fatal, because the check of the last event needs the queue to have one.
        ASSERT_EQ(events.size(), before + (c.analytics.empty() ? 0 : 1));
        if (!c.analytics.empty()) {
            EXPECT_EQ(events.back(), c.analytics);
        }
    }
}

TEST_F(RetryingBackendClientTest, StartUpCallsPassStraightThroughWithTheirErrors) {
    for (const char* operation : {"Login", "LoadBalanceData", "LoadPlayerModel"}) {
        SCOPED_TRACE(operation);
        inner.errors[operation] = {"Error during login: no network"};
        answers.clear();
        call(operation);
        EXPECT_EQ(answers, std::vector<std::string>{std::string(operation) + ": Error during login: no network"});
        EXPECT_EQ(splash->Loadings(), 0);
        EXPECT_FALSE(overlayShown());
        EXPECT_TRUE(clock.Active());
    }
    // Longer than the 20 seconds between repeats, so a repeat of any of the three would show up in
    // the journal.
    seconds(25.0f);
    EXPECT_EQ(inner.journal, (std::vector<std::string>{"Login", "LoadBalanceData", "LoadPlayerModel"}))
        << "never repeated";
    EXPECT_EQ(client.GetAccountID(), "player-7");
}

TEST_F(RetryingBackendClientTest, AFailedVisibleCallWaitsBehindTheOverlayAndIsRepeatedEveryTwentySeconds) {
    // Two errors make the first call and the first repeat fail. The second repeat finds the queue
    // empty and succeeds.
    inner.errors["ResourcesPurchase"] = {TIMEOUT, TIMEOUT};
    brindle::LogCapture log;
    call("ResourcesPurchase");
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Warning, "Failed loading: " + TIMEOUT + "\nRetrying in 20 seconds"));
    EXPECT_TRUE(answers.empty()) << "the caller hears nothing of the failure";
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(captionShown());
    EXPECT_TRUE(ui.BackstackBlocked());
    EXPECT_FALSE(clock.Active());
    // A call waiting for its repeat is no longer a loading: the failure brings that count to 0 and
    // the call is counted among the pending retries instead.
    EXPECT_EQ(splash->Loadings(), 0);
    EXPECT_EQ(splash->PendingRetries(), 1);

    // Just short of the interval, so that the single frame after it carries the wait past 20
    // seconds.
    seconds(19.75f);
    EXPECT_EQ(inner.calls("ResourcesPurchase"), 1);
    frames(1);
    EXPECT_EQ(inner.calls("ResourcesPurchase"), 2) << "20 s of real time, game time stopped all along";
    EXPECT_TRUE(answers.empty()) << "failed again";
    EXPECT_FALSE(clock.Active());

    seconds(20.0f);
    EXPECT_EQ(inner.calls("ResourcesPurchase"), 3);
    EXPECT_EQ(answers, std::vector<std::string>{"ResourcesPurchase"});
    EXPECT_EQ(analytics(), std::vector<std::string>{R"(Purchase {"Item":"bundle-3"})"}) << "reported once";
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(ui.BackstackBlocked());
    EXPECT_TRUE(clock.Active());
    // More than a whole interval again, to show that success leaves no repeat behind.
    seconds(25.0f);
    EXPECT_EQ(inner.calls("ResourcesPurchase"), 3);
}

TEST_F(RetryingBackendClientTest, ARepeatSendsTheSameArgumentsUnderTheSameRequestId) {
    // One error only: the first battle fails, the second succeeds at once, and the repeat comes
    // last. The indices 0, 1 and 2 below follow that order.
    inner.errors["FinishBattle"] = {"Error during getting rewards: Timeout"};
    call("FinishBattle");
    // A second battle with the same outcome, finished while the first one's repeat waits, is a call of its own.
    call("FinishBattle");
    seconds(20.0f);
    EXPECT_EQ(inner.finishArguments, (std::vector<std::vector<int>>{{1, 12, 340}, {1, 12, 340}, {1, 12, 340}}));
    EXPECT_EQ(answers, (std::vector<std::string>{"FinishBattle", "FinishBattle"}));
    // The arguments of all three calls are equal, so the request id is the one thing that tells a
    // repeat from a new battle. It has to be made once per call and kept for the repeats.
    ASSERT_EQ(inner.requestIds.size(), 3u);
    EXPECT_FALSE(inner.requestIds[0].empty());
    EXPECT_EQ(inner.requestIds[2], inner.requestIds[0]) << "the repeat";
    EXPECT_NE(inner.requestIds[1], inner.requestIds[0]) << "the other battle";

    // An id is never left behind for an unwrapped call.
    call("Login");
    EXPECT_EQ(inner.requestIds.back(), "");
}

TEST_F(RetryingBackendClientTest, AFailedSilentCallStopsTimeUntilItsRepeatSucceedsAndThenLiftsItsBlock) {
    inner.errors["SendQuestUpdate"] = {"Error during SendQuestUpdate: Timeout"};
    call("SendQuestUpdate");
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(captionShown());
    EXPECT_FALSE(clock.Active());
    // The silent call did not set this block when it opened. The failure sets it, so the success
    // of the repeat has to lift it.
    EXPECT_TRUE(ui.BackstackBlocked());

    seconds(20.0f);
    EXPECT_EQ(answers, std::vector<std::string>{"SendQuestUpdate"});
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(clock.Active());
    EXPECT_FALSE(ui.BackstackBlocked()) << "the block the failure set goes with it";
}

TEST_F(RetryingBackendClientTest, GameTimeAndTheBackKeyReturnToWhatTheyWereBeforeTheOverlay) {
    // A pausing screen (or the tactical pause, or the tutorial) stopped time; the shop blocks the back key.
    clock.SetActive(false);
    ui.BlockBackstack(true);
    call("SaveAssignments");
    EXPECT_FALSE(clock.Active()) << "a silent success leaves someone else's pause alone";
    EXPECT_TRUE(ui.BackstackBlocked());

    // Time is already stopped and the key already blocked when this failure arrives. Closing the
    // overlay has to restore that state, since simply switching time on would end the other
    // screen's pause.
    inner.errors["Upgrade"] = {"Error during upgrade: Timeout"};
    call("Upgrade");
    seconds(20.0f);
    EXPECT_EQ(answers, (std::vector<std::string>{"SaveAssignments", "Upgrade"}));
    EXPECT_FALSE(clock.Active());
    EXPECT_TRUE(ui.BackstackBlocked());

    // Running time and a free back key come back as they were too.
    clock.SetActive(true);
    ui.BlockBackstack(false);
    inner.errors["Upgrade"] = {"Error during upgrade: Timeout"};
    call("Upgrade");
    seconds(20.0f);
    EXPECT_TRUE(clock.Active());
    EXPECT_FALSE(ui.BackstackBlocked());
}

TEST_F(RetryingBackendClientTest, OverlappingCalls) {
    // The first fails and waits, the second succeeds: the overlay goes while the repeat still waits.
    inner.errors["SaveTutorial"] = {"Error during saving tutorial: Timeout"};
    // With both answers held, the two calls are open together. The error goes to SaveTutorial as
    // it is called and is delivered by the later answer.
    inner.holding = {"SaveTutorial", "BuyDefenderHeal"};
    call("BuyDefenderHeal");
    call("SaveTutorial");
    EXPECT_EQ(splash->Loadings(), 2);
    inner.answer("SaveTutorial");
    EXPECT_EQ(splash->Loadings(), 1);
    // The failure stops time even though the other call is still open.
    EXPECT_FALSE(clock.Active());
    inner.answer("BuyDefenderHeal");
    // A success that brings the count to 0 takes the overlay down, even with a repeat pending.
    // When a failure brings it to 0, as in the cases above, the overlay stays.
    EXPECT_EQ(splash->Loadings(), 0);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(clock.Active());
    EXPECT_FALSE(ui.BackstackBlocked());
    EXPECT_EQ(splash->PendingRetries(), 1);

    // SaveTutorial is still among the held operations, so the repeat is held as well and its
    // silence can be seen before it is answered.
    seconds(20.0f);
    EXPECT_EQ(inner.calls("SaveTutorial"), 2);
    EXPECT_FALSE(overlayShown()) << "a silent repeat";
    inner.answer("SaveTutorial");
    EXPECT_EQ(answers, (std::vector<std::string>{"BuyDefenderHeal", "SaveTutorial"}));

    // A visible call followed by a silent one: the block of the visible one goes when both are answered.
    inner.holding = {"CloseQuest", "GetMissions"};
    call("CloseQuest");
    call("GetMissions");
    inner.answer("CloseQuest");
    // GetMissions is silent and asks for no block, but it is still open. The block taken for
    // CloseQuest therefore stays until no loading is left.
    EXPECT_TRUE(ui.BackstackBlocked());
    inner.answer("GetMissions");
    EXPECT_FALSE(ui.BackstackBlocked());
    EXPECT_FALSE(overlayShown());
}

TEST_F(RetryingBackendClientTest, ARefusalByTheBackendReachesTheCallerAtOnceAndIsNotRepeated) {
    inner.errors["Purchase"] = {"Not enough resources"};
    call("Purchase");
    EXPECT_EQ(answers, std::vector<std::string>{"Purchase: Not enough resources"});
    EXPECT_EQ(item->Id, "") << "the caller's item is untouched";
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(clock.Active());
    EXPECT_EQ(splash->Loadings(), 0);
    // Only a success is reported to analytics, so a refused purchase leaves no event.
    EXPECT_TRUE(analytics().empty());
    seconds(25.0f);
    EXPECT_EQ(inner.calls("Purchase"), 1);

    // Visible calls give back their block on a refusal too.
    inner.errors["ResourcesPurchase"] = {"Bundle bundle-3 is not for sale"};
    call("ResourcesPurchase");
    EXPECT_FALSE(ui.BackstackBlocked());
    EXPECT_FALSE(overlayShown());

    // The service's refusals of a request and answers it could not read carry the operation's phrase behind the
    // refusal prefix: final as well.
    inner.errors["Upgrade"] = {"Refused: Error during upgrade: InvalidParameter: \"Kind\" must be a text"};
    // The phrase "Error during" stands in the middle of this text. Only the beginning may be
    // compared, since a search through the whole text would take this refusal for a failure to
    // repeat.
    call("Upgrade");
    seconds(25.0f);
    EXPECT_EQ(inner.calls("Upgrade"), 1);
    EXPECT_EQ(answers.back(), "Upgrade: Refused: Error during upgrade: InvalidParameter: \"Kind\" must be a text");
}

TEST_F(RetryingBackendClientTest, ASaveOfAssignmentsThatALaterSaveOvertookIsNotSentAgain) {
    inner.errors["SaveAssignments"] = {"Error during saving assignments: Timeout"};
    models.PlayerModel.Properties.Gold = 10;
    call("SaveAssignments");
    models.PlayerModel.Properties.Gold = 20;
    // This save succeeds at once while the first is still waiting for its repeat, and so overtakes
    // it.
    call("SaveAssignments");
    EXPECT_EQ(answers, std::vector<std::string>{"SaveAssignments"});
    seconds(20.0f);
    // The first caller is still answered once its wait is over, without an error and without
    // another call to the backend. Dropping the repeat silently would leave that caller waiting
    // for good.
    EXPECT_EQ(answers, (std::vector<std::string>{"SaveAssignments", "SaveAssignments"}));
    EXPECT_EQ(inner.savedGold, (std::vector<int>{10, 20})) << "the older state is never sent over the newer one";
    EXPECT_TRUE(clock.Active());

    // A save that nothing overtook is repeated with the model as it was asked for.
    inner.errors["SaveAssignments"] = {"Error during saving assignments: Timeout"};
    // The call is made with 30 and the live model then changes to 40, yet the repeat sends 30
    // again. The client has to keep its own copy of the model, as a reference would pick up the
    // later value.
    models.PlayerModel.Properties.Gold = 30;
    call("SaveAssignments");
    models.PlayerModel.Properties.Gold = 40;
    seconds(20.0f);
    EXPECT_EQ(inner.savedGold, (std::vector<int>{10, 20, 30, 30}));
}

TEST_F(RetryingBackendClientTest, ARepeatStillWaitingWhenTheClientIsGoneDoesNothing) {
    auto shortLived =
        std::make_unique<RetryingBackendClient>(inner, brindle::Ref<LoadingSplashBehaviour>(splash), adapter, models);
    inner.errors["GetMissions"] = {"Error during getting missions: Timeout"};
    shortLived->GetMissions([this](const BackendError&, auto) { answers.push_back("GetMissions"); });
    // The repeat waits on the splash, which lives on, so time can still reach it after the client
    // is gone. It must then notice this and neither call the backend nor answer, because it would
    // be using a destroyed object.
    shortLived.reset();
    seconds(20.0f);
    EXPECT_EQ(inner.calls("GetMissions"), 1);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace brindlemark
