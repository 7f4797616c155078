// The backend service over HTTP on a loopback port, started by the tests themselves, on an in-memory store and a
// clock set by hand.

#include "server/backend_service.hpp"

#include "engine/core/log.hpp"
#include "server/backend_server.hpp"
#include "server/game_data.hpp"
#include "server/sqlite_player_store.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace brindlemark::server {
namespace {

using nlohmann::literals::operator""_json_pointer;

// The assets are loaded once, on first use, and the result is shared as const between tests. The
// capture lives for the length of the load. The 0 passed here is the version that the title data
// later shows as text.
const GameData& gameData() {
    static const GameData data = [] {
        brindle::LogCapture quiet;
        return GameData(BRINDLEMARK_SOURCE_DIR "/assets", 0);
    }();
    return data;
}

// Status stays 0 when no HTTP answer arrived, which none of the expected statuses equals.
struct Reply {
    int Status = 0;
    Json Body;
};

class BackendServiceTest : public ::testing::Test {
protected:
    // The clock is a lambda over clockNow, so advance moves the time of a service that is already
    // running. The client is made after Start because the port is asked of the started server.
    void SetUp() override {
        ServiceOptions options;
        options.Clock = [this] { return clockNow; };
        service = std::make_unique<BackendService>(store, gameData(), options);
        ServerOptions serverOptions;
        serverOptions.Threads = 4;
        server = std::make_unique<BackendServer>(*service, serverOptions);
        server->Start();
        http = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    }

    Reply post(const std::string& path, const std::string& body, const std::string& token = {},
               const std::string& requestId = {}) {
        // An empty token or request id leaves its header out altogether; the test of bad input
        // relies on this to send calls without one.
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        if (!requestId.empty()) headers.emplace("X-Request-Id", requestId);
        const auto result = http->Post(path.c_str(), headers, body, "application/json");
        if (!result) return {};
        return {result->status, Json::parse(result->body, nullptr, false)};
    }

    Reply login(const std::string& device = "device-1", bool create = true) {
        Json body = {
            {"DeviceId", device}, {"CreateAccount", create}, {"InfoRequestParameters", {{"GetTitleData", true}}}};
        return post("/login", body.dump());
    }

    // This logs in anew at each call: the first use of a device creates its account, and a later
    // one yields another token, so tests keep the result in a variable.
    std::string token(const std::string& device = "device-1") { return login(device).Body.value("SessionToken", ""); }

    /// The whole answer of a cloud call; a fresh request id unless one is given.
    Reply cloud(const std::string& tokenText, const std::string& function, const Json& parameter = nullptr,
                std::string requestId = {}) {
        // Revision 774 is one the service accepts; 775 is refused in a test below. A null
        // parameter is left out of the body instead of being sent as null.
        Json body = {{"FunctionName", function}, {"GeneratePlayStreamEvent", true}, {"SpecificRevision", 774}};
        if (!parameter.is_null()) body["FunctionParameter"] = parameter;
        // The counter keeps ids distinct, because a repeated id is answered with the stored reply
        // and the function is not run again.
        if (requestId.empty()) requestId = "r" + std::to_string(++requests);
        return post("/cloud", body.dump(), tokenText, requestId);
    }

    // For calls expected to run. Script errors come with status 200 and an Error object, so both
    // are checked. A refusal that a function returns as its result, such as not enough resources,
    // still passes and reaches the caller.
    Json result(const std::string& tokenText, const std::string& function, const Json& parameter = nullptr) {
        const Reply reply = cloud(tokenText, function, parameter);
        EXPECT_EQ(reply.Status, 200) << function << ": " << reply.Body.dump();
        EXPECT_FALSE(reply.Body.contains("Error")) << function << ": " << reply.Body.dump();
        return reply.Body.value("FunctionResult", Json());
    }

    Json playerData(const std::string& tokenText) { return result(tokenText, "GetPlayerData"); }

    void advance(std::chrono::seconds seconds) { clockNow.Value += seconds; }

    DateTime clockNow = *DateTime::Parse("2026-12-27T12:00:00Z");
    // Members are destroyed in reverse order: the client goes first, then the server, then the
    // service it was given, and after them the store that the service uses. Declaring the store
    // below them would leave the service with a destroyed one.
    SqlitePlayerStore store{":memory:"};
    std::unique_ptr<BackendService> service;
    std::unique_ptr<BackendServer> server;
    std::unique_ptr<httplib::Client> http;
    int requests = 0;
};

TEST_F(BackendServiceTest, LoginCreatesTheAccountThenFindsIt) {
    const Reply first = login();
    ASSERT_EQ(first.Status, 200);
    EXPECT_TRUE(first.Body["NewlyCreated"].get<bool>());
    EXPECT_TRUE(first.Body["LastLoginTime"].is_null());
    EXPECT_EQ(first.Body["SessionToken"].get<std::string>().size(), 64u);

    // The clock moves so that the second reply shows which time it reports: that of the earlier
    // login, not its own.
    advance(std::chrono::seconds(90));
    const Reply second = login();
    ASSERT_EQ(second.Status, 200);
    EXPECT_FALSE(second.Body["NewlyCreated"].get<bool>());
    EXPECT_EQ(second.Body["PlayerId"], first.Body["PlayerId"]);
    EXPECT_EQ(second.Body["LastLoginTime"], "2026-12-27T12:00:00Z");
    EXPECT_NE(second.Body["SessionToken"], first.Body["SessionToken"]);

    EXPECT_NE(login("device-2").Body["PlayerId"], first.Body["PlayerId"]);
    const Reply unknown = login("device-3", false);
    EXPECT_EQ(unknown.Status, 400);
    EXPECT_EQ(unknown.Body["error"], "AccountNotFound");
}

TEST_F(BackendServiceTest, TitleDataHoldsTheBalanceTablesAndTheVersion) {
    const Json title = login().Body["TitleData"];
    for (const char* key : {"Enemy", "TowerUpgrade", "Coefficients", "ProjectVersion", "GlobalBalanceCoefficients",
                            "QuestsData", "DefendersCompact", "WeaponsCompact", "SpellsCompact"}) {
        ASSERT_TRUE(title.contains(key)) << key;
        EXPECT_TRUE(title[key].is_string()) << key;
    }
    EXPECT_EQ(title["ProjectVersion"], "0");
    // A table travels as JSON text inside a JSON string, so it has to be parsed a second time.
    EXPECT_TRUE(Json::parse(title["DefendersCompact"].get<std::string>()).is_array());
}

TEST_F(BackendServiceTest, NewPlayerStartsFromTheBuiltInPlayer) {
    const Json data = playerData(token());
    const PlayerModel& start = gameData().StartingPlayer();
    EXPECT_EQ(data["ReadonlyData"]["Gold"], start.Properties.Gold);
    EXPECT_EQ(data["ReadonlyData"]["Level"], 1);
    EXPECT_EQ(data["DefendersPersistent"].size(), start.Defenders.size());
    EXPECT_EQ(data["Assignments"]["Weapons"]["Bow"], "bow-1");
    EXPECT_EQ(data["Assignments"]["Spells"]["0"], "roots");
    EXPECT_EQ(data["DefendersPersistentLastUpdated"], "2026-12-27T12:00:00Z");
    // No tutorial entry exists until one is saved, so a new player can be told from one saved at
    // stage 0.
    EXPECT_FALSE(data.contains("Tutorial"));
}

TEST_F(BackendServiceTest, PurchaseChargesTheShopPriceNotTheClientsCost) {
    const std::string t = token();
    // The client claims a cost of 1 gold. What is charged is 200 gold and 20 food, leaving 100 and
    // 40, so the Cost field has no say in the price.
    const Json forged = {
        {"Catalog", "Defenders"}, {"Kind", "bowman"}, {"Id", ""}, {"Cost", {{"AU", 1}}}, {"UnlockLevel", 1}};
    const Json bought = result(t, "Purchase", forged);
    ASSERT_TRUE(bought.contains("ItemId")) << bought.dump();
    const Json data = playerData(t);
    EXPECT_EQ(data["ReadonlyData"]["Gold"], 300 - 200);
    EXPECT_EQ(data["ReadonlyData"]["Food"], 60 - 20);
    EXPECT_EQ(data["DefendersPersistent"].back()["Id"], bought["ItemId"]);
    EXPECT_EQ(data["DefendersPersistent"].back()["Health"], 100);
}

TEST_F(BackendServiceTest, WhatThePlayerCannotAffordIsRefusedAndChangesNothing) {
    const std::string t = token();
    const Json offer = {
        {"Catalog", "Defenders"}, {"Kind", "bowman"}, {"Id", ""}, {"Cost", Json::object()}, {"UnlockLevel", 1}};
    // The first purchase succeeds and leaves 300 - 200 = 100 gold, too little for the same offer
    // again and for the calls below.
    result(t, "Purchase", offer);
    const Json before = playerData(t);

    EXPECT_EQ(result(t, "Purchase", offer), Json({{"Error", "Not enough resources"}}));
    // A refusal has three forms here: an Error text inside the result, a plain false, or a null
    // result with a script error beside it. A caller has to check for the form its function uses.
    EXPECT_EQ(result(t, "TowerUpgrade"), false);
    const Reply upgrade = cloud(t, "Upgrade", {{"Kind", "rifle-1"}, {"Catalog", "Weapon"}});
    ASSERT_EQ(upgrade.Status, 200);
    EXPECT_TRUE(upgrade.Body["FunctionResult"].is_null());
    EXPECT_EQ(upgrade.Body.value("/Error/Error"_json_pointer, ""), "NotEnoughResources");
    EXPECT_EQ(result(t, "PurchaseResourceBundle", {{"Kind", "gold-large"}}), Json({{"Error", "Not enough resources"}}));

    // Whole player data can be compared because the clock has not moved, so nothing regenerated or
    // refilled in between.
    EXPECT_EQ(playerData(t), before);
}

TEST_F(BackendServiceTest, ARepeatedRequestIdIsAppliedOnce) {
    const std::string t = token();
    const Json parameter = {{"Kind", "bowman"}, {"Catalog", "Defender"}};
    // Both calls carry the same id. The upgrade is charged once, 300 to 220, and the level goes
    // from 1 to 2; the second reply equals the first in full.
    const Reply first = cloud(t, "Upgrade", parameter, "upgrade-1");
    const Reply again = cloud(t, "Upgrade", parameter, "upgrade-1");
    ASSERT_EQ(first.Status, 200);
    EXPECT_EQ(again.Body, first.Body);
    const Json data = playerData(t);
    EXPECT_EQ(data["ReadonlyData"]["Gold"], 300 - 80);
    EXPECT_EQ(data["DefendersPersistent"][0]["UpgradeLevel"], 2);

    // The same id of another player is that player's own call.
    const std::string other = token("device-2");
    EXPECT_EQ(cloud(other, "Upgrade", parameter, "upgrade-1").Body["FunctionResult"]["AU"], 220);
}

TEST_F(BackendServiceTest, SyncsTakeOnlyWhatTheClientOwns) {
    const std::string t = token();
    Json defenders = playerData(t)["DefendersPersistent"];
    // Level, health and statistics are set beyond what the client may decide. The level stays 1,
    // health is cut to its maximum of 100, the battle count comes back as 1 and not 40, and kills
    // are capped at the most enemies a mission has. A lower health, 40, is accepted.
    defenders[0]["UpgradeLevel"] = 5;
    defenders[0]["Health"] = 9999;
    defenders[0]["Statistics"] = {{"KillCount", 100000}, {"BattleCount", 40}};
    defenders[1]["Health"] = 40;
    const Json answered = result(t, "UpdateDefendersPersistents", defenders);
    EXPECT_EQ(answered[0]["UpgradeLevel"], 1);
    EXPECT_EQ(answered[0]["Health"], 100);
    EXPECT_EQ(answered[0]["Statistics"]["BattleCount"], 1);
    EXPECT_EQ(answered[0]["Statistics"]["KillCount"], gameData().MostEnemiesInMission());
    EXPECT_EQ(answered[1]["Health"], 40);

    Json spells = playerData(t)["SpellsPersistent"];
    spells[0]["Count"] = 1;   // two charges of roots spent
    spells[1]["Count"] = 99;  // more stunning charges than it has
    spells[1]["UpgradeLevel"] = 4;
    const Json synced = result(t, "UpdateSpellsPersistents", spells);
    EXPECT_EQ(synced[0]["Count"], 1);
    // Spending charges from full starts the refill timer of 20 minutes, counted in seconds: 1200.
    EXPECT_EQ(synced[0]["ReplenishCooldownLeft"], 20 * 60);
    EXPECT_EQ(synced[1]["Count"], 3);
    EXPECT_EQ(synced[1]["UpgradeLevel"], 1);
}

TEST_F(BackendServiceTest, DefendersRegenerateAndChargesRefillOnTheServicesClock) {
    const std::string t = token();
    Json defenders = playerData(t)["DefendersPersistent"];
    defenders[1]["Health"] = 40;
    result(t, "UpdateDefendersPersistents", defenders);
    Json spells = playerData(t)["SpellsPersistent"];
    spells[0]["Count"] = 1;
    result(t, "UpdateSpellsPersistents", spells);

    // Regeneration 2 per minute; roots refill one charge per 20 minutes.
    advance(std::chrono::minutes(10));
    // A sync without a parameter brings nothing from the client and returns the current state: 40
    // + 10 x 2 = 60.
    EXPECT_EQ(result(t, "UpdateDefendersPersistents")[1]["Health"], 60);
    EXPECT_EQ(result(t, "UpdateSpellsPersistents")[0]["Count"], 1);
    // The extra half minute tests fractions: 10.5 minutes give 21 health, 60 + 21 = 81. The spell
    // has then waited 20.5 minutes in all, so one charge is back and the next timer has run 30
    // seconds, with 1170 left.
    advance(std::chrono::minutes(10) + std::chrono::seconds(30));
    EXPECT_EQ(result(t, "UpdateDefendersPersistents")[1]["Health"], 81);
    const Json refilled = result(t, "UpdateSpellsPersistents");
    EXPECT_EQ(refilled[0]["Count"], 2);
    EXPECT_EQ(refilled[0]["ReplenishCooldownLeft"], 20 * 60 - 30);
    // Two hours would give 240 health and six charges; both stop at their maximum, 110 and 3.
    advance(std::chrono::hours(2));
    EXPECT_EQ(result(t, "UpdateDefendersPersistents")[1]["Health"], 110);
    EXPECT_EQ(result(t, "UpdateSpellsPersistents")[0]["Count"], 3);
}

TEST_F(BackendServiceTest, HealsAndChargesArePricedByTheTimeTheyWouldTake) {
    const std::string t = token();
    Json defenders = playerData(t)["DefendersPersistent"];
    defenders[1]["Health"] = 50;  // 60 health short: 30 minutes at 2 per minute, one scroll per 30 minutes
    result(t, "UpdateDefendersPersistents", defenders);
    const Json healed = result(t, "BuyDefenderHeal", {{"Kind", "rifleman"}, {"Id", defenders[1]["Id"]}});
    EXPECT_EQ(healed["NewPlayerScrolls"], 10 - 1);
    EXPECT_EQ(healed["DefendersPersistents"][1]["Health"], 110);

    Json spells = playerData(t)["SpellsPersistent"];
    // One below the full 3, so a single purchase fills the spell and the repeat at the end is
    // refused as full.
    spells[0]["Count"] = 2;
    result(t, "UpdateSpellsPersistents", spells);
    advance(std::chrono::minutes(5));  // 15 of 20 minutes left, recharge cost 2: 1.5 rounds to 2
    const Json charged = result(t, "BuySpellCharge", "roots");
    EXPECT_EQ(charged["NewPlayerScrolls"], 9 - 2);
    EXPECT_EQ(charged["SpellsPersistents"][0]["Count"], 3);
    EXPECT_EQ(cloud(t, "BuySpellCharge", "roots").Body.value("/Error/Error"_json_pointer, ""), "SpellFull");
}

TEST_F(BackendServiceTest, BattleRewardsAreBoundedByTheMission) {
    const std::string t = token();
    // The record is passed as JSON text, not as an object: dump turns it into a string parameter.
    auto finish = [&](int mission, bool won, int power) {
        return result(t, "MissionFinished",
                      Json({{"MissionId", mission}, {"Won", won}, {"DeadUnitsPower", power}}).dump());
    };
    EXPECT_EQ(finish(1, true, 0)["Rewards"],
              Json::parse(R"([{"Type":"Money","Count":60},{"Type":"Food","Count":10}])"));
    // Lost: half the rewards at most, whatever power the client claims.
    EXPECT_EQ(finish(1, false, 1000000)["Rewards"],
              Json::parse(R"([{"Type":"Money","Count":30},{"Type":"Food","Count":5}])"));
    // Mission 6 is a rare chest, whose single battle is not available at the start.
    const Json rare = finish(6, true, 437);
    EXPECT_TRUE(rare["Rewards"].empty());
    EXPECT_EQ(rare["MissionsData"]["MissionRestricts"][2],
              Json::parse(R"({"Type":"RareChest","MaxCount":1,"Count":0,"TimeLeft":300})"));
    // The hardest mission is far beyond a new castle: it is not offered and earns nothing.
    EXPECT_TRUE(finish(14, true, 983)["Rewards"].empty());
    Json offered = Json::array();
    const Json missions = result(t, "GetMissions");
    for (const Json& mission : missions["Missions"]) offered.push_back(mission["Id"]);
    EXPECT_EQ(offered, Json::parse("[1, 2, 3, 4]"));
    EXPECT_EQ(cloud(t, "MissionFinished", Json({{"MissionId", 999}, {"Won", true}, {"DeadUnitsPower", 0}}).dump())
                  .Body.value("/Error/Error"_json_pointer, ""),
              "UnknownMission");
    const Json data = playerData(t);
    // Gold adds up from the two battles that were paid, 300 + 60 + 30; missions 6 and 14 add
    // nothing. The quest count is 1, so neither the lost battle nor the two unpaid wins were
    // counted.
    EXPECT_EQ(data["ReadonlyData"]["Gold"], 300 + 60 + 30);
    EXPECT_EQ(data["QuestsPersistent"][0], Json::parse(R"({"Kind":"win-battle","Level":1,"Count":1})"));
}

TEST_F(BackendServiceTest, QuestsCountTheDeedsTheServiceSaw) {
    const std::string t = token();
    // The client reports three wins by itself. The call answers null and the count stays 0, so the
    // quest cannot be closed on that word.
    EXPECT_TRUE(result(t, "SendQuestUpdate", {{"Kind", "win-battle"}, {"Level", "1"}, {"Count", "3"}}).is_null());
    EXPECT_EQ(result(t, "GetQuestsPersistents")[0]["Count"], 0);
    EXPECT_EQ(
        cloud(t, "CloseQuest", {{"Kind", "win-battle"}, {"Level", "1"}}).Body.value("/Error/Error"_json_pointer, ""),
        "QuestNotFinished");

    // Three wins settled by the service finish level 1. Closing it pays 100 gold and opens level 2
    // with the count back at 0.
    for (int i = 0; i < 3; ++i)
        result(t, "MissionFinished", Json({{"MissionId", 1}, {"Won", true}, {"DeadUnitsPower", 78}}).dump());
    EXPECT_EQ(result(t, "CloseQuest", {{"Kind", "win-battle"}, {"Level", "1"}}), Json({{"AU", 100}}));
    EXPECT_EQ(result(t, "GetQuestsPersistents")[0], Json::parse(R"({"Kind":"win-battle","Level":2,"Count":0})"));
}

TEST_F(BackendServiceTest, UserDataAndTutorialComeBackWithThePlayerData) {
    const std::string t = token();
    // Assignments go out as JSON text within Data and come back in the player data as an object,
    // so the content is compared, not the text.
    const Json assignments = {
        {"Weapons", {{"Bow", "bow-1"}}}, {"Defenders", {{"Bow", Json::object()}}}, {"Spells", Json::object()}};
    const Reply saved =
        post("/user-data", Json({{"Data", {{"Assignments", assignments.dump()}}}, {"Permission", "Private"}}).dump(), t,
             "ud-1");
    EXPECT_EQ(saved.Status, 200);
    result(t, "SaveTutorial", R"({"Finished":0,"StageNum":4})");
    const Json data = playerData(t);
    EXPECT_EQ(data["Assignments"], assignments);
    EXPECT_EQ(data["Tutorial"], Json::parse(R"({"Finished":0,"StageNum":4})"));

    result(t, "ResetPlayerData");
    EXPECT_FALSE(playerData(t).contains("Tutorial"));
}

TEST_F(BackendServiceTest, AnotherScriptRevisionIsRefusedAsAScriptError) {
    const std::string t = token();
    // Built by hand because the cloud helper sends 774. The refusal comes with HTTP status 200 and
    // a script error, and the unchanged gold shows that the upgrade did not run.
    Json body = {{"FunctionName", "Upgrade"},
                 {"FunctionParameter", {{"Kind", "bowman"}, {"Catalog", "Defender"}}},
                 {"SpecificRevision", 775}};
    const Reply reply = post("/cloud", body.dump(), t, "rev-1");
    ASSERT_EQ(reply.Status, 200);
    EXPECT_EQ(reply.Body.value("/Error/Error"_json_pointer, ""), "CloudScriptRevisionNotFound");
    EXPECT_EQ(playerData(t)["ReadonlyData"]["Gold"], 300);
}

TEST_F(BackendServiceTest, BadInputGetsAClearStatusAndChangesNothing) {
    const std::string t = token();
    const Json before = playerData(t);
    // A well-formed upgrade, so the rows that use it are refused for their token or request id and
    // not for the body.
    const std::string upgrade =
        R"({"FunctionName":"Upgrade","FunctionParameter":{"Kind":"bowman","Catalog":"Defender"}})";
    struct Case {
        const char* name;
        std::string path;
        std::string body;
        std::string token;
        std::string requestId;
        int status;
        const char* error;
    };
    // These failures end the request itself: a 4xx status with error and errorMessage at the top
    // of the body, unlike script errors, which arrive with 200 under Error. An unknown or absent
    // token gives 401, while an absent or malformed request id gives 400.
    const Case cases[] = {
        {"malformed JSON", "/cloud", R"({"FunctionName": "Upgrade", )", t, "b1", 400, "InvalidParameter"},
        {"body not an object", "/cloud", "[1,2]", t, "b2", 400, "InvalidParameter"},
        {"function name of the wrong type", "/cloud", R"({"FunctionName": 7})", t, "b3", 400, "InvalidParameter"},
        {"parameter of the wrong type", "/cloud",
         R"({"FunctionName":"Upgrade","FunctionParameter":{"Kind":5,"Catalog":"Defender"}})", t, "b4", 400,
         "InvalidParameter"},
        {"unknown catalog", "/cloud",
         R"({"FunctionName":"Upgrade","FunctionParameter":{"Kind":"bowman","Catalog":"Castle"}})", t, "b5", 400,
         "InvalidParameter"},
        {"number that is no number", "/cloud",
         R"({"FunctionName":"CloseQuest","FunctionParameter":{"Kind":"win-battle","Level":"1x"}})", t, "b6", 400,
         "InvalidParameter"},
        {"record text that is no record", "/cloud",
         R"({"FunctionName":"MissionFinished","FunctionParameter":"{\"MissionId\":\"one\"}"})", t, "b7", 400,
         "InvalidParameter"},
        {"unknown function", "/cloud", R"({"FunctionName":"GiveGold"})", t, "b8", 400, "CloudScriptNotFound"},
        {"unknown token", "/cloud", upgrade, "0123456789abcdef", "b9", 401, "NotAuthenticated"},
        {"no token", "/cloud", upgrade, "", "b10", 401, "NotAuthenticated"},
        {"no request id", "/cloud", upgrade, t, "", 400, "InvalidParameter"},
        {"request id with odd characters", "/cloud", upgrade, t, "a b;c", 400, "InvalidParameter"},
        {"huge body", "/cloud", std::string(300 * 1024, ' '), t, "b11", 413, "RequestTooLarge"},
        {"user data of the wrong type", "/user-data", R"({"Data":{"Assignments":5}})", t, "b12", 400,
         "InvalidParameter"},
        {"login without device", "/login", R"({"CreateAccount":true})", "", "", 400, "InvalidParameter"},
        {"unknown path", "/give-gold", "{}", t, "b13", 404, "NotFound"},
    };
    for (const Case& c : cases) {
        const Reply reply = post(c.path, c.body, c.token, c.requestId);
        EXPECT_EQ(reply.Status, c.status) << c.name;
        EXPECT_EQ(reply.Body.value("error", ""), c.error) << c.name << ": " << reply.Body.dump();
        EXPECT_FALSE(reply.Body.value("errorMessage", "").empty()) << c.name;
    }
    // One comparison covers the whole table: had a row upgraded or paid something, the data would
    // differ.
    EXPECT_EQ(playerData(t), before);
}

// A store on a file (so that reads have connections of their own, as in the service) that lets a test step in
// just before a read or a write transaction begins, as another thread's call would.
class SteppingStore final : public IPlayerStore {
public:
    void Write(const std::function<void(IStoreTransaction&)>& work) override {
        // The step comes before the inner store is entered, so the action can run whole
        // transactions of its own ahead of this one.
        step();
        inner.Write(work);
    }
    std::unique_ptr<IStoreReader> Read() override {
        step();
        return inner.Read();
    }
    /// Runs `action` just before the `count`-th use of the store from now (0: the next one).
    void StepInBefore(int count, std::function<void()> action) {
        uses = 0;
        target = count;
        pending = std::move(action);
    }

private:
    void step() {
        // The action is taken out of pending before it runs, so the calls it makes on this same
        // store pass straight through. With target 1 the first use compares 0 and goes on, and the
        // second compares 1 and runs the action. Without a pending action nothing is counted.
        if (pending && uses++ == target) std::exchange(pending, nullptr)();
    }

    brindle::testing::TempDir dir;
    // Declared after dir, so the database is closed before the directory object is destroyed.
    SqlitePlayerStore inner{(dir.Path() / "players.db").string()};
    std::function<void()> pending;
    int uses = 0;
    int target = 0;
};

struct SteppingService {
    SteppingService() {
        // Requests go straight to Handle on the calling thread, with no HTTP server, so the order
        // of the interleaved calls is fixed. This login is not counted, since no action is pending
        // yet.
        const auto login = service.Handle({"/login", R"({"DeviceId":"device-1","CreateAccount":true})", "", ""});
        token = Json::parse(login.Body)["SessionToken"];
    }
    Json call(const std::string& function, const Json& parameter, const std::string& id) {
        Json body = {{"FunctionName", function}, {"SpecificRevision", 774}};
        if (!parameter.is_null()) body["FunctionParameter"] = parameter;
        return Json::parse(service.Handle({"/cloud", body.dump(), token, id}).Body);
    }
    Json upgrade(const std::string& id) { return call("Upgrade", {{"Kind", "bowman"}, {"Catalog", "Defender"}}, id); }
    // Reads use a new id each time, so that no earlier stored answer is returned.
    Json player() { return call("GetPlayerData", nullptr, "read-" + std::to_string(++reads))["FunctionResult"]; }

    SteppingStore store;
    BackendService service{store, gameData()};
    std::string token;
    int reads = 0;
};

// A call of the same player that lands between a call's reading of the state and its writing is not lost: the
// later call runs again on the state the other one left.
TEST(BackendServiceInterleavingTest, ACallThatRacesAnotherOfTheSamePlayerRunsAgainOnItsState) {
    SteppingService s;
    // The first upgrade has read the player (use 0); before it writes (use 1), a second one comes and goes.
    Json second;
    // The outer call reads 300 gold at level 1. Before it writes, the second runs in full and
    // leaves 220 gold at level 2. The outer one then starts over and pays 180 for level 3, leaving
    // 40; writing from its first reading would have lost the other upgrade.
    s.store.StepInBefore(1, [&] { second = s.upgrade("upgrade-b"); });
    const Json first = s.upgrade("upgrade-a");

    EXPECT_EQ(second["FunctionResult"]["AU"], 300 - 80) << second.dump();
    EXPECT_EQ(first["FunctionResult"]["AU"], 300 - 80 - 180) << "paid for level 3, on the state the other left";
    const Json player = s.player();
    EXPECT_EQ(player["ReadonlyData"]["Gold"], 300 - 80 - 180);
    EXPECT_EQ(player["DefendersPersistent"][0]["UpgradeLevel"], 3);
}

// A retry that overtakes the call it repeats (the client gave up waiting and sent it again) is applied once: the
// one that writes first stands, and the other answers what it stored.
TEST(BackendServiceInterleavingTest, ARetryThatRacesItsFirstSendingIsAppliedOnce) {
    SteppingService s;
    Json retry;
    // The retry carries the same id and finishes first, at 300 - 80 = 220 gold. The first sending
    // then finds its id already answered and returns that answer instead of paying again.
    s.store.StepInBefore(1, [&] { retry = s.upgrade("upgrade-1"); });
    const Json first = s.upgrade("upgrade-1");

    EXPECT_EQ(first, retry);
    EXPECT_EQ(first["FunctionResult"]["AU"], 300 - 80);
    const Json player = s.player();
    EXPECT_EQ(player["ReadonlyData"]["Gold"], 300 - 80);
    EXPECT_EQ(player["DefendersPersistent"][0]["UpgradeLevel"], 2);
}

}  // namespace
}  // namespace brindlemark::server
