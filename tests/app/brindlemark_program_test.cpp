// The game program itself, run headless as a player would start it: on its embedded backend by default.
#include "engine/platform/device_id.hpp"
#include "server/backend_service.hpp"
#include "server/game_data.hpp"
#include "server/sqlite_player_store.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Runs the game headless for a few hundred frames on the data folder, past the tutorial; its exit code.
int runGame(const std::filesystem::path& dataDir, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {BRINDLEMARK_GAME_EXE, "--headless",     "--frames",       "600",
                                          "--data-dir",         dataDir.string(), "--skip-tutorial"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    brindle::testing::ChildProcess game(arguments, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    // Its output is read to the end, so that the game never waits on a full pipe.
    while (game.ReadLine(60s)) {
    }
    return game.Wait(30s).value_or(-1);
}

// The first bowman's upgrade level in each answer the service gave to "GetPlayerData", oldest first.
std::vector<int> bowmanLevelsLoaded(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    std::vector<int> levels;
    if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        ADD_FAILURE() << "cannot open " << db;
        return levels;
    }
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(handle, "SELECT body FROM answers ORDER BY rowid", -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) {
        const Json answer = Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), nullptr, false);
        if (!answer.is_object() || answer.value("FunctionName", "") != "GetPlayerData") continue;
        // The first bowman: the one an upgrade of the kind raises.
        for (const Json& defender : answer["FunctionResult"]["DefendersPersistent"]) {
            if (defender.value("Kind", "") != "bowman") continue;
            levels.push_back(defender.value("UpgradeLevel", -1));
            break;
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(handle);
    return levels;
}

// The player buys the bowman's upgrade from the service that the game left in the data folder.
void upgradeBowman(const std::filesystem::path& dataDir) {
    server::SqlitePlayerStore store((dataDir / "backend.db").string());
    const server::GameData data(BRINDLEMARK_SOURCE_DIR "/assets", 0);
    server::BackendService service(store, data);
    const std::string device = brindle::DeviceId::LoadOrCreate(dataDir).Value();
    const auto login = service.Handle({"/login", Json{{"DeviceId", device}, {"CreateAccount", false}}.dump(), "", ""});
    ASSERT_EQ(login.Status, 200) << "the game made no account for its device: " << login.Body;
    const std::string token = Json::parse(login.Body)["SessionToken"];
    const Json call = {{"FunctionName", "Upgrade"},
                       {"FunctionParameter", {{"Kind", "bowman"}, {"Catalog", "Defender"}}},
                       {"SpecificRevision", 774}};
    const auto upgrade = service.Handle({"/cloud", call.dump(), token, "upgrade-1"});
    ASSERT_EQ(upgrade.Status, 200);
    ASSERT_FALSE(Json::parse(upgrade.Body).contains("Error")) << upgrade.Body;
}

TEST(BrindlemarkProgramTest, ARestartOfTheGameKeepsAnUpgradeBoughtBeforeIt) {
    brindle::testing::TempDir data;
    ASSERT_EQ(runGame(data.Path()), 0);
    ASSERT_TRUE(std::filesystem::exists(data.Path() / "backend.db")) << "the embedded backend's file";
    EXPECT_EQ(bowmanLevelsLoaded(data.Path() / "backend.db"), std::vector<int>{1});

    upgradeBowman(data.Path());

    ASSERT_EQ(runGame(data.Path()), 0);
    EXPECT_EQ(bowmanLevelsLoaded(data.Path() / "backend.db"), (std::vector<int>{1, 2}))
        << "the second run loads the same player, upgrade included";
}

TEST(BrindlemarkProgramTest, OfflinePlayKeepsNoBackendFileAndABadBackendUrlIsRefused) {
    brindle::testing::TempDir data;
    EXPECT_EQ(runGame(data.Path(), {"--offline"}), 0);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "backend.db"));
    EXPECT_EQ(runGame(data.Path(), {"--backend", "ftp://127.0.0.1/"}), 2);
}

}  // namespace
}  // namespace brindlemark
