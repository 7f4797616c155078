#include "server/sqlite_player_store.hpp"

#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace brindlemark::server {
namespace {

TEST(SqlitePlayerStoreTest, CommittedWorkSurvivesReopeningAndUncommittedWorkIsGone) {
    brindle::testing::TempDir dir;
    const std::string file = (dir.Path() / "players.db").string();
    {
        SqlitePlayerStore store(file);
        {
            auto tx = store.Begin();
            tx->CreateAccount("p1", "device-key", "{\"Gold\":1}", 100);
            tx->CreateSession("token-key", "p1", 200);
            tx->SaveAnswer("p1", "r1", {200, "{\"ok\":true}"}, 100);
            tx->Commit();
        }
        {
            auto tx = store.Begin();
            tx->UpdateState("p1", "{\"Gold\":999}");
            tx->CreateAccount("p2", "other-key", "{}", 100);
            // No commit: both changes are rolled back.
        }
    }
    SqlitePlayerStore reopened(file);
    auto tx = reopened.Begin();
    const auto account = tx->FindAccountByDevice("device-key");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->PlayerId, "p1");
    EXPECT_EQ(account->State, "{\"Gold\":1}");
    EXPECT_FALSE(tx->FindAccount("p2"));
    EXPECT_EQ(tx->FindSession("token-key", 150), "p1");
    EXPECT_FALSE(tx->FindSession("token-key", 200)) << "a session ends at its expiry";
    ASSERT_TRUE(tx->FindAnswer("p1", "r1"));
    EXPECT_EQ(tx->FindAnswer("p1", "r1")->Body, "{\"ok\":true}");
    EXPECT_FALSE(tx->FindAnswer("p2", "r1"));
}

TEST(SqlitePlayerStoreTest, ADeviceHasOneAccount) {
    SqlitePlayerStore store(":memory:");
    auto tx = store.Begin();
    tx->CreateAccount("p1", "device-key", "{}", 1);
    EXPECT_THROW(tx->CreateAccount("p2", "device-key", "{}", 1), std::runtime_error);
}

TEST(SqlitePlayerStoreTest, AFileThatCannotBeOpenedIsNamed) {
    try {
        SqlitePlayerStore store("/nonexistent-folder/players.db");
        FAIL() << "opened";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/players.db"), std::string::npos);
    }
}

}  // namespace
}  // namespace brindlemark::server
