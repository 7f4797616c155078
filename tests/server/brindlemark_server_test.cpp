// The brindlemark-server program itself, started and killed as a process.
#include "engine/net/backend_service_client.hpp"
#include "engine/net/curl_http_client.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <thread>

namespace brindlemark::server {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// One run of the program on the file; its URL read from the line it prints once it serves.
struct ServerRun {
    explicit ServerRun(const std::filesystem::path& db)
        : process({BRINDLEMARK_SERVER_EXE, "--db", db.string(), "--port", "0", "--quiet"}) {
        // Other lines may come first (the balance tables' load).
        while (const auto line = process.ReadLine(20s)) {
            if (line->rfind("brindlemark-server: serving ", 0) != 0) continue;
            url = "http://127.0.0.1" + line->substr(line->rfind(':'));
            break;
        }
    }
    brindle::testing::ChildProcess process;
    std::string url;
};

class BrindlemarkServerTest : public ::testing::Test {
protected:
    // Polls until no request is open: waiting here is for real loopback I/O, bounded to a few seconds.
    void settle() {
        for (int i = 0; i < 5000 && http.Pending() > 0; ++i) {
            http.Poll();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(http.Pending(), 0) << "the service did not answer";
    }

    std::unique_ptr<brindle::BackendServiceClient> logIn(const std::string& url, bool expectNew) {
        auto client = std::make_unique<brindle::BackendServiceClient>(http, brindle::BackendServiceSettings{url, 5});
        std::optional<brindle::BackendLoginResult> login;
        client->LoginWithDevice("device-kill", true, false, "login", [&](const auto& failure, const auto& result) {
            EXPECT_FALSE(failure) << failure->Report();
            login = result;
        });
        settle();
        EXPECT_TRUE(login && login->NewlyCreated == expectNew);
        return client;
    }

    // A won battle of mission 1 (60 gold) under the request id; the failure, if any.
    std::optional<brindle::BackendServiceFailure> finishBattle(brindle::BackendServiceClient& client,
                                                               const std::string& requestId, bool wait = true) {
        std::optional<brindle::BackendServiceFailure> failed;
        client.ExecuteCloudScript(
            {"MissionFinished", Json(R"({"MissionId":1,"Won":true,"DeadUnitsPower":78})"), true, 774}, requestId,
            [&failed, this](const auto& failure, const brindle::BackendCloudResult&) {
                failed = failure;
                ++answers;
            });
        if (wait) settle();
        return failed;
    }

    int gold(brindle::BackendServiceClient& client) {
        int value = -1;
        static int reads = 0;
        client.ExecuteCloudScript({"GetPlayerData", std::nullopt, false, 774}, "read-" + std::to_string(++reads),
                                  [&](const auto& failure, const brindle::BackendCloudResult& result) {
                                      ASSERT_FALSE(failure) << failure->Report();
                                      value = result.FunctionResult["ReadonlyData"]["Gold"].get<int>();
                                  });
        settle();
        return value;
    }

    brindle::testing::TempDir folder;
    brindle::CurlHttpClient http;
    int answers = 0;
};

// Killed in the middle of a battle's end, the service loses nothing it committed, and the repeated call is
// applied once.
TEST_F(BrindlemarkServerTest, AKillDuringABattleFinishLosesNoCommittedProgress) {
    const auto db = folder.Path() / "players.db";
    auto first = std::make_unique<ServerRun>(db);
    ASSERT_FALSE(first->url.empty()) << "the server did not say where it serves";
    auto client = logIn(first->url, true);
    const int start = gold(*client);
    EXPECT_FALSE(finishBattle(*client, "battle-1"));
    EXPECT_FALSE(finishBattle(*client, "battle-2"));
    EXPECT_EQ(gold(*client), start + 120);

    // The third battle's end goes out, and the service dies with SIGKILL before or after it commits.
    const int before = answers;
    auto lost = finishBattle(*client, "battle-3", false);
    for (int i = 0; i < 20 && answers == before; ++i) {
        http.Poll();
        std::this_thread::sleep_for(1ms);
    }
    first->process.Signal(SIGKILL);
    ASSERT_EQ(first->process.Wait(10s), 128 + SIGKILL);
    settle();
    const bool answeredBeforeKill = answers > before && !lost;
    client.reset();

    ServerRun second(db);
    ASSERT_FALSE(second.url.empty());
    client = logIn(second.url, false);
    const int afterRestart = gold(*client);
    if (answeredBeforeKill) {
        EXPECT_EQ(afterRestart, start + 180) << "an answered battle is kept";
    } else {
        EXPECT_TRUE(afterRestart == start + 120 || afterRestart == start + 180) << afterRestart;
    }

    // The repeat under the same id is applied once, whether or not the first attempt committed.
    EXPECT_FALSE(finishBattle(*client, "battle-3"));
    EXPECT_EQ(gold(*client), start + 180);
    EXPECT_FALSE(finishBattle(*client, "battle-3"));
    EXPECT_EQ(gold(*client), start + 180);
}

}  // namespace
}  // namespace brindlemark::server
