// The backend client against the real backend service, started by the test on a loopback port.

#include "progression/backend/backend_client.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "engine/net/curl_http_client.hpp"
#include "progression/backend/player_assignments.hpp"
#include "server/backend_server.hpp"
#include "server/backend_service.hpp"
#include "server/game_data.hpp"
#include "server/sqlite_player_store.hpp"
#include "tests/support/analytics_harness.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace brindlemark {
namespace {

using server::BackendServer;
using server::BackendService;
using server::GameData;
using server::SqlitePlayerStore;

// Loading happens at the first call and the result is shared by later tests of the process, which
// is why it is handed out as const. The log capture lives only as long as the loading.
const GameData& gameData() {
    static const GameData data = [] {
        brindle::LogCapture quiet;
        return GameData(BRINDLEMARK_SOURCE_DIR "/assets", 0);
    }();
    return data;
}

// The curl client, recording every request; it can lose the answer of the next request (the request still reaches
// the service) or answer it with a canned response instead of sending it.
class RecordingHttpClient final : public brindle::IHttpClient {
public:
    RequestId Send(brindle::HttpRequest request, Callback callback) override {
        // Copied before the request is moved on, so a request is on record even when its answer is
        // lost, replaced or never comes.
        sent.push_back(request);
        // A canned answer serves one request. That request still goes to the service and is
        // carried out there; only the answer is swapped on its way back. A pending loseNext is
        // left for the request after it.
        if (canned) {
            brindle::HttpResponse response = *canned;
            canned.reset();
            return inner.Send(std::move(request),
                              [callback, response](const brindle::HttpResponse&) { callback(response); });
        }
        // The flag is cleared before sending and its old value captured by the callback, so
        // exactly this request loses its answer, even if others are sent while it is open.
        const bool lose = loseNext;
        loseNext = false;
        return inner.Send(std::move(request), [callback, lose](const brindle::HttpResponse& response) {
            if (!lose) {
                callback(response);
                return;
            }
            // Only the error text is set, as for a connection that broke; nothing of the service's
            // real answer gets through.
            brindle::HttpResponse lost;
            lost.Error = "connection lost";
            callback(lost);
        });
    }
    void Poll() override { inner.Poll(); }
    int Pending() const override { return inner.Pending(); }
    // Send returns the inner client's own ids, so they can be passed back to it unchanged.
    bool Cancel(RequestId id) override { return inner.Cancel(id); }

    // Matches the name exactly, including case, and returns an empty string when there is no such
    // header. For "X-Request-Id: abc" the name has 12 characters, so the value starts at 14, after
    // the colon and the space.
    static std::string Header(const brindle::HttpRequest& request, const std::string& name) {
        for (const auto& line : request.Headers)
            if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
        return {};
    }

    std::vector<brindle::HttpRequest> sent;
    bool loseNext = false;
    std::optional<brindle::HttpResponse> canned;
    brindle::CurlHttpClient inner;
};

// Runs the service, its HTTP server and the client under test in one process. start() builds the
// chain from store to client; a call on the client then opens a request, and settle() polls until
// its callback has run, which is why callbacks may capture a test's locals by reference. The store
// lives in memory for one test, so accounts begin fresh, yet it outlasts a second start() in the
// same test.
class BackendClientTest : public ::testing::Test, public testing::AnalyticsHarness {
protected:
    void SetUp() override { start(0); }

    // May be called again to change the balance version or the client's options. Stop the running
    // server first: it was built over the service that is replaced here. The store, the HTTP
    // client and its record of requests stay as they are.
    void start(int projectVersion, BackendClient::Options options = {}) {
        server::ServiceOptions serviceOptions;
        serviceOptions.ProjectVersion = projectVersion;
        // The service reads the fixture's clock, so times it hands out can be compared exactly
        // with clockNow.
        serviceOptions.Clock = [this] { return clockNow; };
        // Version 0 uses the shared data. Another version loads a set of its own, held by a member
        // declared before the service and therefore destroyed after it.
        if (projectVersion != 0) {
            ownData = std::make_unique<GameData>(BRINDLEMARK_SOURCE_DIR "/assets", projectVersion);
        }
        service = std::make_unique<BackendService>(store, ownData ? *ownData : gameData(), serviceOptions);
        server::ServerOptions serverOptions;
        serverOptions.Threads = 4;
        // The client's idle connections hold a stopping server no longer than this.
        serverOptions.KeepAliveSeconds = 1;
        backend = std::make_unique<BackendServer>(*service, serverOptions);
        backend->Start();
        platform =
            std::make_unique<brindle::BackendServiceClient>(http, brindle::BackendServiceSettings{backend->Url(), 5});
        // A test that names no device logs in as device-1, so a client built by a later start()
        // would find the same account in the store.
        if (options.DeviceId.empty()) options.DeviceId = "device-1";
        // Time stands still for the client, which makes the durations it logs exact: "client time
        // 0.00 sec".
        options.RealSeconds = [] { return 0.0; };
        client = std::make_unique<BackendClient>(balance, adapter, *platform, resources, options);
    }

    // Polls until no request is open: waiting here is for real loopback I/O, bounded to a few seconds.
    void settle() {
        // Up to 5000 rounds with a sleep of 1 ms each, so a service that does not answer is given
        // up after a little over five seconds.
        for (int i = 0; i < 5000 && http.Pending() > 0; ++i) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this helper; the calling test goes on, so callers still
        // check that their own answer arrived.
        ASSERT_EQ(http.Pending(), 0) << "the loopback service did not answer";
    }

    // Most tests begin here. The login needs the network and is settled; the balance data is
    // answered within the call, from what the login brought, so there is nothing to wait for
    // before it is checked.
    void loginAndLoadBalance() {
        // An empty error means success, so the variable starts with a text: a callback that never
        // runs then reads as a failure.
        BackendError loginError = std::string("no answer");
        client->Login([&](const BackendError& e) { loginError = e; });
        settle();
        ASSERT_FALSE(loginError) << *loginError;
        std::optional<BalanceData> data;
        client->LoadBalanceData([&](const BackendError& e, std::optional<BalanceData> d) {
            EXPECT_FALSE(e) << *e;
            data = std::move(d);
        });
        ASSERT_TRUE(data);
        balance.Init(std::move(*data));
    }

    // Returns a value, and ASSERT works only in void functions; hence the EXPECT and the default
    // result, which lets the test go on to its own checks after a failure.
    LoadPlayerModelResult loadPlayer() {
        std::optional<LoadPlayerModelResult> result;
        client->LoadPlayerModel([&](const BackendError& e, std::optional<LoadPlayerModelResult> r) {
            EXPECT_FALSE(e) << *e;
            result = std::move(r);
        });
        settle();
        EXPECT_TRUE(result);
        return result ? *result : LoadPlayerModelResult{};
    }

    // The queue keeps growing during a test, so tests that look for new events compare counts
    // taken before and after a call.
    int eventsTitled(const std::string& title) const {
        int n = 0;
        for (const auto& record : adapter.Queue()) n += record.Title == title;
        return n;
    }

    // Needs at least one recorded request. It reads the newest one, so call it before another
    // operation is sent.
    Json lastBody() const { return Json::parse(http.sent.back().Body); }

    // Declared ahead of the other members, so it is already capturing when they are built and
    // still capturing when they are torn down.
    brindle::LogCapture log;
    DateTime clockNow = *DateTime::Parse("2026-12-27T12:00:00Z");
    brindle::AssetIndex assets{std::string(BRINDLEMARK_SOURCE_DIR) + "/assets"};
    brindle::TextResources resources{assets};
    // SQLite keeps a ":memory:" database only while its connection is open, so players do not pass
    // from one test to the next.
    SqlitePlayerStore store{":memory:"};
    std::unique_ptr<GameData> ownData;
    std::unique_ptr<BackendService> service;
    std::unique_ptr<BackendServer> backend;
    RecordingHttpClient http;
    std::unique_ptr<brindle::BackendServiceClient> platform;
    std::unique_ptr<BackendClient> client;
};

// Each operation once against the live service (its function and parameter on the wire), then against the stopped
// service (its error phrase and report label).
TEST_F(BackendClientTest, EveryOperationSpeaksItsFunctionAndFailsWithItsPhraseAndLabel) {
    loginAndLoadBalance();
    const auto model = loadPlayer().PlayerModel;
    using Done = std::function<void(const BackendError&)>;
    // One operation and what it must show. The operation's name, the function on the wire and the
    // label in the failure report are kept apart because they can differ: LoadPlayerModel calls
    // GetPlayerData, and GetMissions is reported as GetCustomMission.
    struct Row {
        const char* operation;
        std::function<void(BackendClient&, Done)> call;
        const char* function;
        // Without a value the field must be absent from the body. Json::parse gives an object,
        // while Json of a text gives a JSON string; the comparison tells them apart, so
        // SaveTutorial and MissionFinished must send their parameter as text.
        std::optional<Json> parameter;
        const char* phrase;
        const char* label;
    };
    // Shared with the Purchase row's callback. A successful purchase fills in the Id, but the
    // parameter with its empty Id is compared only in the first pass, when the request was already
    // written.
    auto item =
        std::make_shared<SellingItemModel>(SellingItemModel{"Defenders", "bowman", "", {{"AU", 200}, {"FD", 20}}, 1});
    const ResourcesShopItemModel bundle{"food-small", {EShopCurrencyType::FD, 60}, {EShopCurrencyType::SC, 4}};
    const std::vector<SpellPersistentModel> spells = model.Spells;
    const std::vector<DefenderPersistentModel> defenders = model.Defenders;
    // Each call adapts the operation's own callback to Done and drops the result. The rows run in
    // order on one account, so what an earlier row buys or spends is there for the later ones; the
    // reset of the player's data stands last.
    const std::vector<Row> rows = {
        {"GetQuestsPersistents", [](auto& c, Done d) { c.GetQuestsPersistents([d](auto& e, auto) { d(e); }); },
         "GetQuestsPersistents", std::nullopt, "Error during GetQuestsPersistents: ", "GetQuestsPersistents"},
        {"SendQuestUpdate", [](auto& c, Done d) { c.SendQuestUpdate("win-battle", 2, 5, d); }, "SendQuestUpdate",
         Json::parse(R"({"Kind":"win-battle","Level":"2","Count":"5"})"),
         "Error during SendQuestUpdate: ", "SendQuestUpdate"},
        {"CloseQuest", [](auto& c, Done d) { c.CloseQuest("win-battle", 1, [d](auto& e, auto) { d(e); }); },
         "CloseQuest", Json::parse(R"({"Kind":"win-battle","Level":"1"})"), "Error during CloseQuest: ", "CloseQuest"},
        {"LoadPlayerModel", [](auto& c, Done d) { c.LoadPlayerModel([d](auto& e, auto) { d(e); }); }, "GetPlayerData",
         std::nullopt, "Error during loading player readonly data: ", "GetPlayerData"},
        {"SaveTutorial",
         [](auto& c, Done d) {
             c.SaveTutorial(TutorialData{0, 3}, d);
         },
         "SaveTutorial", Json(R"({"Finished":0,"StageNum":3})"), "Error during saving tutorial: ", "SaveTutorial"},
        {"UpgradeTower", [](auto& c, Done d) { c.UpgradeTower([d](auto& e, bool) { d(e); }); }, "TowerUpgrade",
         std::nullopt, "Error during getting rewards: ", "TowerUpgrade"},
        {"FinishBattle", [](auto& c, Done d) { c.FinishBattle([d](auto& e, auto) { d(e); }, true, 1, 78); },
         "MissionFinished", Json(R"({"MissionId":1,"Won":true,"DeadUnitsPower":78})"),
         "Error during getting rewards: ", "MissionFinished"},
        {"GetMissions", [](auto& c, Done d) { c.GetMissions([d](auto& e, auto) { d(e); }); }, "GetMissions",
         std::nullopt, "Error during getting missions: ", "GetCustomMission"},
        {"LoadShopContent", [](auto& c, Done d) { c.LoadShopContent([d](auto& e, auto) { d(e); }); }, "GetSellingItems",
         std::nullopt, "Error during loading shop content: ", "GetSellingItems"},
        {"LoadResourcesShopContent", [](auto& c, Done d) { c.LoadResourcesShopContent([d](auto& e, auto) { d(e); }); },
         "GetSellingBundles", std::nullopt, "Error during loading shop content: ", "GetSellingBundles"},
        {"Purchase", [item](auto& c, Done d) { c.Purchase(item, [d](auto& e, auto) { d(e); }); }, "Purchase",
         Json::parse(R"({"Catalog":"Defenders","Kind":"bowman","Id":"","Cost":{"AU":200,"FD":20},"UnlockLevel":1})"),
         "Error during purchasing: ", "Purchase"},
        {"ResourcesPurchase", [bundle](auto& c, Done d) { c.ResourcesPurchase(bundle, [d](auto& e, auto) { d(e); }); },
         "PurchaseResourceBundle", Json::parse(R"({"Kind":"food-small"})"),
         "Error during purchasing: ", "PurchaseResourceBundle"},
        {"UpdateSpellsPersistents",
         [spells](auto& c, Done d) { c.UpdateSpellsPersistents(spells, [d](auto& e, auto) { d(e); }); },
         "UpdateSpellsPersistents", WriteJson(spells), "Error during spells updating: ", "UpdateSpellsPersistents"},
        {"UpdateSpellsPersistents without a list",
         [](auto& c, Done d) { c.UpdateSpellsPersistents(std::nullopt, [d](auto& e, auto) { d(e); }); },
         "UpdateSpellsPersistents", std::nullopt, "Error during spells updating: ", "UpdateSpellsPersistents"},
        {"BuySpellCharge", [](auto& c, Done d) { c.BuySpellCharge("roots", [d](auto& e, auto) { d(e); }); },
         "BuySpellCharge", Json("roots"), "Error during buying spell charge: ", "BuySpellCharge"},
        {"UpdateDefendersPersistents",
         [defenders](auto& c, Done d) { c.UpdateDefendersPersistents(defenders, [d](auto& e, auto) { d(e); }); },
         "UpdateDefendersPersistents", WriteJson(defenders),
         "Error during defenders updating: ", "UpdateDefendersPersistents"},
        {"BuyDefenderHeal", [](auto& c, Done d) { c.BuyDefenderHeal("bowman", "id-1", [d](auto& e, auto) { d(e); }); },
         "BuyDefenderHeal", Json::parse(R"({"Kind":"bowman","Id":"id-1"})"),
         "Error during buying defender heal: ", "BuyDefenderHeal"},
        {"BuyAllDefendersHeal", [](auto& c, Done d) { c.BuyAllDefendersHeal([d](auto& e, auto) { d(e); }); },
         "BuyAllDefendersHeal", std::nullopt, "Error during buying all defenders heal: ", "BuyAllDefendersHeal"},
        {"Upgrade", [](auto& c, Done d) { c.Upgrade("bowman", "Defender", [d](auto& e, auto) { d(e); }); }, "Upgrade",
         Json::parse(R"({"Kind":"bowman","Catalog":"Defender"})"), "Error during upgrade: ", "Upgrade"},
        {"ResetReadonlyPlayerData", [](auto& c, Done d) { c.ResetReadonlyPlayerData(d); }, "ResetPlayerData",
         std::nullopt, "Error during reset player readonly data: ", "ResetPlayerData"},
    };

    for (const Row& row : rows) {
        BackendError error = std::string("no answer");
        row.call(*client, [&](const BackendError& e) { error = e; });
        settle();
        // Shows that the function was reached and answered, not that it granted anything: Upgrade,
        // for one, also leaves the error empty after a script error.
        EXPECT_FALSE(error) << row.operation << ": " << *error;
        EXPECT_EQ(http.sent.back().Url, backend->Url() + "/cloud") << row.operation;
        const Json body = lastBody();
        EXPECT_EQ(body["FunctionName"], row.function) << row.operation;
        EXPECT_EQ(body["SpecificRevision"], 774) << row.operation;
        EXPECT_EQ(body["GeneratePlayStreamEvent"], true) << row.operation;
        if (row.parameter) {
            EXPECT_EQ(body["FunctionParameter"], *row.parameter) << row.operation;
        } else {
            EXPECT_FALSE(body.contains("FunctionParameter")) << row.operation;
        }
    }
    EXPECT_EQ(eventsTitled("Server critical error"), 0);

    // The client stays logged in and the rows stay the same, so what fails in the second pass is
    // the connection alone.
    backend->Stop();
    for (const Row& row : rows) {
        const int before = eventsTitled("Server critical error");
        // Starts empty, the reverse of the first pass: here a callback that never runs would look
        // like success and is caught by the ASSERT below.
        BackendError error;
        row.call(*client, [&](const BackendError& e) { error = e; });
        settle();
        ASSERT_TRUE(error) << row.operation;
        // rfind with position 0 tests for a prefix. The phrase must open the text, so a "Refused:
        // " in front of it would fail: a stopped service is a transport failure.
        ASSERT_EQ(error->rfind(row.phrase, 0), 0u) << row.operation << ": " << *error;
        // What follows the phrase must be the same text that went into the report: from "Error
        // during upgrade: connection lost" it is "connection lost".
        const std::string report = error->substr(std::string(row.phrase).size());
        EXPECT_FALSE(report.empty()) << row.operation;
        // Exactly one report for each failure. The ASSERT also makes sure that the last event in
        // the queue, read below, belongs to this row.
        ASSERT_EQ(eventsTitled("Server critical error"), before + 1) << row.operation;
        EXPECT_EQ(adapter.Queue().back().Dict["Method"], row.label) << row.operation;
        EXPECT_EQ(adapter.Queue().back().Dict["Error"], report) << row.operation;
    }
}

TEST_F(BackendClientTest, AssignmentsAreSavedAsPrivateUserDataAndComeBackWithThePlayer) {
    loginAndLoadBalance();
    PlayerModel model = loadPlayer().PlayerModel;
    ASSERT_EQ(model.TowerZones.size(), 2u);
    // The defender of slot 0 moves to slot 3 and slot 0 becomes nil, so the assignments differ
    // from the starting player's and the reload below cannot match by merely returning those.
    model.TowerZones[0].AssignedDefenders[3] = model.TowerZones[0].AssignedDefenders[0];
    model.TowerZones[0].AssignedDefenders[0] = brindle::Guid::NilText();
    BackendError error = std::string("no answer");
    client->SaveAssignments(model, [&](const BackendError& e) { error = e; });
    settle();
    EXPECT_FALSE(error);
    EXPECT_EQ(http.sent.back().Url, backend->Url() + "/user-data");
    const Json body = lastBody();
    EXPECT_EQ(body["Permission"], "Private");
    // The assignments travel as JSON text inside the Data object, so they are compared with the
    // text made from the same model, not with a parsed object.
    PlayerAssignments expected;
    expected.Update(model);
    EXPECT_EQ(body["Data"]["Assignments"], ToJsonText(expected));
    // Loads the player again from the service, which shows that the saved text was stored and is
    // applied to the zones.
    EXPECT_EQ(loadPlayer().PlayerModel.TowerZones[0].AssignedDefenders, model.TowerZones[0].AssignedDefenders);

    backend->Stop();
    // The error is empty after the first save, so only a new answer can fill it.
    client->SaveAssignments(model, [&](const BackendError& e) { error = e; });
    settle();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("Error during saving assignments: ", 0), 0u) << *error;
    EXPECT_EQ(adapter.Queue().back().Dict["Method"], "SaveAssignments");
}

TEST_F(BackendClientTest, LoginCreatesTheAccountAndKeepsItsIdAndTitleData) {
    EXPECT_FALSE(client->GetAccountID());
    // Before a login there is no title data to read; the call answers at once with an error and
    // sends nothing.
    client->LoadBalanceData([](const BackendError& e, std::optional<BalanceData> d) {
        EXPECT_EQ(e, "There is no title data");
        EXPECT_FALSE(d);
    });
    loginAndLoadBalance();
    const auto id = client->GetAccountID();
    ASSERT_TRUE(id);
    // The first recorded request is the login, although the balance was asked for before it.
    EXPECT_EQ(Json::parse(http.sent.front().Body)["DeviceId"], "device-1");
    EXPECT_TRUE(balance.HasDefender("bowman"));
    EXPECT_FALSE(balance.Data().QuestsData.empty());

    // A second client of the same device finds the same account.
    BackendClient again(balance, adapter, *platform, resources, client->FromSwitches(nullptr, "device-1"));
    // The second client works through the same platform client and HTTP client, so settle() waits
    // for its login too.
    again.Login([](const BackendError& e) { EXPECT_FALSE(e); });
    settle();
    EXPECT_EQ(again.GetAccountID(), id);
    // The device id identifies the account, so no captured line may contain it.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("device-1"), std::string::npos) << line.text;
}

TEST_F(BackendClientTest, AnotherBalanceVersionIsAWrongVersionWithTheData) {
    // The server from SetUp runs with version 0 and has to stop before start() replaces its
    // service.
    backend->Stop();
    start(1);
    client->Login([](const BackendError& e) { EXPECT_FALSE(e); });
    settle();
    // The expectations sit inside the callback and would be skipped if it never ran; the flag
    // makes that a failure. There is no settle() after the call because the answer comes within
    // it.
    bool answered = false;
    client->LoadBalanceData([&](const BackendError& e, std::optional<BalanceData> d) {
        answered = true;
        // Here an error and data come together, so a caller must not take an error to mean that
        // there is no balance data.
        EXPECT_EQ(e, "Wrong version");
        ASSERT_TRUE(d);
        EXPECT_EQ(d->ProjectVersion, 1);
        EXPECT_FALSE(d->DefendersCompact.empty());
    });
    EXPECT_TRUE(answered);
}

TEST_F(BackendClientTest, TheLoadedPlayerIsTheServicesPlayerAssembled) {
    loginAndLoadBalance();
    const LoadPlayerModelResult result = loadPlayer();
    // Expected values come from the data the service itself was built with, so apart from the
    // weapon's name this test does not depend on the numbers in the assets.
    const PlayerModel& start = gameData().StartingPlayer();
    EXPECT_EQ(result.PlayerModel.Properties.Gold, start.Properties.Gold);
    EXPECT_EQ(result.PlayerModel.Defenders, start.Defenders);
    EXPECT_EQ(result.PlayerModel.TowerZones[0].AssignedWeapon(), "bow-1");
    EXPECT_EQ(result.PlayerModel.TowerZones[0].AssignedDefenders, start.TowerZones[0].AssignedDefenders);
    EXPECT_EQ(result.PlayerModel.AssignedSpells, start.AssignedSpells);
    EXPECT_EQ(result.DefendersPersistentLastUpdated, clockNow);
    EXPECT_EQ(result.HealingParameters, gameData().Healing());
}

TEST_F(BackendClientTest, PurchasesAnswerTheSameItemOrTheServicesRefusal) {
    loginAndLoadBalance();
    // The cost of 1 AU is only what the client claims. The account starts with 300 AU, so the
    // refusal of a second purchase below shows that the service charges its own price.
    auto item = std::make_shared<SellingItemModel>(SellingItemModel{"Defenders", "bowman", "", {{"AU", 1}}, 1});
    std::shared_ptr<SellingItemModel> answered;
    client->Purchase(item, [&](const BackendError& e, std::shared_ptr<SellingItemModel> i) {
        EXPECT_FALSE(e);
        answered = i;
    });
    settle();
    // Compares pointers: the answer is the very object passed in, now with the Id the service gave
    // it.
    EXPECT_EQ(answered, item);
    EXPECT_TRUE(brindle::Guid::Parse(item->Id));
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "Purchased bowman from Defenders for 1 AU"));

    const std::string firstId = item->Id;
    BackendError refusal;
    client->Purchase(item, [&](const BackendError& e, std::shared_ptr<SellingItemModel> i) {
        refusal = e;
        EXPECT_FALSE(i);
    });
    settle();
    EXPECT_EQ(refusal, "Not enough resources");
    // A refused purchase must leave the item as it was, with the Id of the earlier purchase.
    EXPECT_EQ(item->Id, firstId);

    // A purchase that the function answered with no result (a script error) is no purchase.
    http.canned = brindle::HttpResponse{
        200, R"({"FunctionResult":null,"Error":{"Error":"E","Message":"M","StackTrace":"S"}})", "", {}};
    BackendError noResult;
    client->Purchase(item, [&](const BackendError& e, std::shared_ptr<SellingItemModel> i) {
        noResult = e;
        EXPECT_FALSE(i);
    });
    settle();
    ASSERT_TRUE(noResult);
    EXPECT_EQ(noResult->rfind("Refused: Error during purchasing: ", 0), 0u) << *noResult;
    // The service did answer, so the failure must not be taken for one that is worth repeating.
    EXPECT_FALSE(IBackendClient::IsTransportFailure(*noResult));
    EXPECT_EQ(item->Id, firstId);
}

// Whether a failed answer is worth repeating: only when the way to the service failed.
TEST_F(BackendClientTest, OnlyTransportFailuresReadAsTransportFailures) {
    loginAndLoadBalance();
    struct Case {
        brindle::HttpResponse Response;
        std::string Expected;
    };
    // Status 0 with an error text stands for no connection. Statuses 500, 503, 408 and 429 count
    // as transport failures as well, while 400, 401 and an unreadable 200 are refusals. An answer
    // with an error object gives its name and message; without one the text falls back to the
    // status, as in "HttpError: HTTP 503".
    const std::vector<Case> cases = {
        {{0, "", "Connection refused", {}}, "Error during upgrade: Connection refused"},
        {{500, R"({"error":"InternalError","errorMessage":"failed"})", "", {}},
         "Error during upgrade: InternalError: failed"},
        {{503, "busy", "", {}}, "Error during upgrade: HttpError: HTTP 503"},
        {{408, "", "", {}}, "Error during upgrade: HttpError: HTTP 408"},
        {{429, "", "", {}}, "Error during upgrade: HttpError: HTTP 429"},
        {{400, R"({"error":"InvalidParameter","errorMessage":"bad"})", "", {}},
         "Refused: Error during upgrade: InvalidParameter: bad"},
        {{401, R"({"error":"NotAuthenticated","errorMessage":"expired"})", "", {}},
         "Refused: Error during upgrade: NotAuthenticated: expired"},
        {{200, "not json", "", {}}, "Refused: Error during upgrade: BadAnswer: the answer is not a JSON object"},
    };
    for (const Case& c : cases) {
        http.canned = c.Response;
        BackendError error;
        client->Upgrade("bowman", "Defender", [&](const BackendError& e, auto) { error = e; });
        settle();
        ASSERT_TRUE(error) << c.Expected;
        EXPECT_EQ(*error, c.Expected);
        // The expected verdict is read from the expected text: one that begins with "Error during
        // " is a transport failure, one that begins with "Refused: " is not.
        EXPECT_EQ(IBackendClient::IsTransportFailure(*error), c.Expected.rfind("Error during ", 0) == 0);
    }
}

TEST_F(BackendClientTest, AScriptErrorIsLoggedAndReportedButAnsweredAsSuccess) {
    loginAndLoadBalance();
    // Taken before the call, because a script error must add a "Server error" event but no
    // critical one.
    const int critical = eventsTitled("Server critical error");
    // Both the error and the result are expected to be empty, which would look the same as no
    // answer at all; the flag tells the two apart.
    bool answered = false;
    client->Upgrade("mortar-1", "Weapon", [&](const BackendError& e, std::optional<UpgradeResult> r) {
        answered = true;
        EXPECT_FALSE(e);
        EXPECT_FALSE(r);
    });
    settle();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error,
                             "SERVER Error NotOwned: Weapon mortar-1 is not owned\nat Upgrade (revision 774)"));
    ASSERT_EQ(adapter.Queue().back().Title, "Server error");
    EXPECT_EQ(adapter.Queue().back().Dict["Error"], "NotOwned");
    EXPECT_EQ(eventsTitled("Server critical error"), critical);

    // The tower's answer has only a bool for its result, so a caller has to look at it: here the
    // error is empty although nothing was granted.
    client->UpgradeTower([](const BackendError& e, bool granted) {
        EXPECT_FALSE(e);
        EXPECT_FALSE(granted);
    });
    settle();
}

TEST_F(BackendClientTest, ARepeatAfterALostAnswerCarriesTheSameRequestIdAndIsAppliedOnce) {
    loginAndLoadBalance();
    // The service receives and applies the upgrade; only the client does not learn of it. This is
    // the case in which a plain repeat would pay twice.
    http.loseNext = true;
    BackendError error;
    client->Upgrade("bowman", "Defender", [&](const BackendError& e, auto) { error = e; });
    settle();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Error during upgrade: connection lost");
    const std::string firstId = RecordingHttpClient::Header(http.sent.back(), "X-Request-Id");

    std::optional<UpgradeResult> totals;
    // Holds for the next call only; the third upgrade below goes out under a new id again.
    client->UseRequestId(firstId);
    client->Upgrade("bowman", "Defender", [&](const BackendError& e, std::optional<UpgradeResult> r) {
        EXPECT_FALSE(e);
        totals = r;
    });
    settle();
    EXPECT_EQ(RecordingHttpClient::Header(http.sent.back(), "X-Request-Id"), firstId);
    ASSERT_TRUE(totals);
    // One upgrade leaves 300 - 80 = 220 AU. Had the repeat been applied as well, the 180 AU of the
    // next level would also be gone, leaving 40.
    EXPECT_EQ(totals->AU, 300 - 80);

    client->Upgrade("bowman", "Defender", [&](const BackendError&, std::optional<UpgradeResult> r) { totals = r; });
    settle();
    EXPECT_NE(RecordingHttpClient::Header(http.sent.back(), "X-Request-Id"), firstId);
    // Under its own id the same call is a new upgrade: 220 - 180 = 40 AU, and the bowman has gone
    // from level 1 through 2 to 3.
    EXPECT_EQ(totals->AU, 300 - 80 - 180);
    EXPECT_EQ(loadPlayer().PlayerModel.Defenders[0].UpgradeLevel, 3);
}

TEST_F(BackendClientTest, RequestLogsAddTheLoginAndCallStatistics) {
    // The client takes its options when it is built, so the one from SetUp is replaced together
    // with its server.
    backend->Stop();
    BackendClient::Options options;
    options.LogServerScriptCalls = true;
    options.TestMission = {"12"};
    start(0, options);
    loginAndLoadBalance();
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "SERVER login"));
    // SetUp does not log in, so this login creates the account and there is no earlier one to
    // show.
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "last login null"));
    EXPECT_EQ(eventsTitled("Login"), 1);

    std::optional<MissionsData> missions;
    client->GetMissions([&](const BackendError& e, std::optional<MissionsData> d) {
        EXPECT_FALSE(e);
        missions = d;
    });
    settle();
    EXPECT_EQ(lastBody()["FunctionName"], "GetCustomMission");
    // The ids are a JSON list written as text inside the object, not a nested array. With a test
    // mission set, GetMissions calls GetCustomMission in place of GetMissions.
    EXPECT_EQ(lastBody()["FunctionParameter"], Json({{"Ids", R"(["12"])"}}));
    ASSERT_TRUE(missions);
    ASSERT_EQ(missions->Missions.size(), 1u);
    EXPECT_EQ(missions->Missions[0].Id, 12);

    client->Upgrade("bowman", "Defender", [](const BackendError&, auto) {});
    settle();
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "SERVER call Upgrade rev 774    used "));
    // Exact because the fixture's RealSeconds always returns 0.
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "client time 0.00 sec"));
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "SERVER [Info]: Upgraded bowman to level 2 for 80 AU & 10 FD"));
}

TEST_F(BackendClientTest, ScriptLogLinesAreWrittenAlsoWithoutRequestLogs) {
    loginAndLoadBalance();
    client->Upgrade("bowman", "Defender", [](const BackendError&, auto) {});
    settle();
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "SERVER [Info]: Upgraded bowman"));
    // Lines written by the script itself appear in either case; the call and login statistics and
    // the Login event depend on the option, which is off here.
    EXPECT_EQ(log.Count("SERVER call"), 0);
    EXPECT_EQ(log.Count("SERVER login"), 0);
    EXPECT_EQ(eventsTitled("Login"), 0);
}

TEST_F(BackendClientTest, AnAnswerThatDoesNotFitItsRecordIsAFailure) {
    loginAndLoadBalance();
    // Status and JSON are in order, but AU holds a text where the result needs a number, so the
    // failure can come only from reading the record.
    http.canned = brindle::HttpResponse{200, R"({"FunctionResult":{"AU":"lots"}})", "", {}};
    BackendError error;
    client->Upgrade("bowman", "Defender", [&](const BackendError& e, std::optional<UpgradeResult> r) {
        error = e;
        EXPECT_FALSE(r);
    });
    settle();
    ASSERT_TRUE(error);
    // The text must name the field that did not fit; what follows it is left open. The "Refused: "
    // prefix marks the failure as not worth repeating.
    EXPECT_EQ(error->rfind("Refused: Error during upgrade: BadAnswer: AU", 0), 0u) << *error;
    // Unlike a script error, which is reported as "Server error" and answered as success, an
    // unreadable result counts as critical.
    EXPECT_EQ(adapter.Queue().back().Title, "Server critical error");
}

}  // namespace
}  // namespace brindlemark
