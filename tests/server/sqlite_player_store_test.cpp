#include "server/sqlite_player_store.hpp"

#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// Writes asked for by many threads at once each run whole, one at a time: none is lost or run twice, and one that
// fails is rolled back and its error reaches its caller.
TEST(SqlitePlayerStoreTest, WritesFromManyThreadsEachRunWholeAndAFailureReachesItsCaller) {
    brindle::testing::TempDir dir;
    SqlitePlayerStore store((dir.Path() / "players.db").string());
    store.Write([](IStoreTransaction& tx) {
        tx.CreateAccount("p1", "device-key", "0", 100);
        tx.Commit();
    });
    constexpr int THREADS = 8;
    constexpr int WRITES = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&store] {
            for (int i = 0; i < WRITES; ++i) {
                // A read and a write in one transaction: two that overlapped would lose a count.
                store.Write([](IStoreTransaction& tx) {
                    const int count = std::stoi(tx.FindAccount("p1")->State);
                    tx.UpdateState("p1", std::to_string(count + 1));
                    tx.Commit();
                });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(store.Read()->FindAccount("p1")->State, std::to_string(THREADS * WRITES));

    EXPECT_THROW(store.Write([](IStoreTransaction& tx) {
        tx.UpdateState("p1", "lost");
        throw std::runtime_error("the call failed");
    }),
                 std::runtime_error);
    store.Write([](IStoreTransaction& tx) { tx.UpdateState("p1", "not committed"); });
    EXPECT_EQ(store.Read()->FindAccount("p1")->State, std::to_string(THREADS * WRITES));
}

// Reads run beside the write transaction, on what was committed: never on what a write has not committed yet, and
// each on one snapshot from its first read to its end.
TEST(SqlitePlayerStoreTest, ReadsDoNotWaitForAWriteAndSeeOnlyWhatWasCommitted) {
    brindle::testing::TempDir dir;
    SqlitePlayerStore store((dir.Path() / "players.db").string());
    {
        auto tx = store.Begin();
        tx->CreateAccount("p1", "device-key", "{\"Gold\":1}", 100);
        tx->Commit();
    }
    const auto readState = [&store](IStoreReader* reader = nullptr) {
        // On another thread: the write below holds the writers' turn on this one.
        return std::async(std::launch::async, [&store, reader] {
            if (reader) return reader->FindAccount("p1")->State;
            return store.Read()->FindAccount("p1")->State;
        });
    };
    auto before = store.Read();
    EXPECT_EQ(before->FindAccount("p1")->State, "{\"Gold\":1}");

    auto write = store.Begin();
    write->UpdateState("p1", "{\"Gold\":2}");
    auto during = readState();
    // Bounded, so that a read that waits for the write fails here instead of hanging the suite.
    const bool answered = during.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    write->Commit();
    write.reset();
    ASSERT_TRUE(answered) << "a read waited for the write";
    EXPECT_EQ(during.get(), "{\"Gold\":1}") << "a read during a write sees the last commit";

    EXPECT_EQ(readState().get(), "{\"Gold\":2}") << "a read after the commit sees it";
    EXPECT_EQ(readState(before.get()).get(), "{\"Gold\":1}") << "a read keeps the snapshot of its first read";
}

// More reads than there are read connections at once: the extra one waits for a connection instead of failing, and
// gets the one that is given back.
TEST(SqlitePlayerStoreTest, AReadBeyondTheOpenConnectionsWaitsForOneToBeGivenBack) {
    brindle::testing::TempDir dir;
    SqlitePlayerStore store((dir.Path() / "players.db").string());
    {
        auto tx = store.Begin();
        tx->CreateAccount("p1", "device-key", "{}", 100);
        tx->Commit();
    }
    std::vector<std::unique_ptr<IStoreReader>> open;
    for (int i = 0; i < SqlitePlayerStore::READ_CONNECTIONS; ++i) {
        open.push_back(store.Read());
        ASSERT_TRUE(open.back()->FindAccount("p1"));
    }
    auto extra = std::async(std::launch::async, [&store] { return store.Read()->FindAccount("p1").has_value(); });
    open.pop_back();
    // Bounded, so that a read that never gets its connection fails here instead of hanging the suite.
    ASSERT_EQ(extra.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(extra.get());
}

// The write-ahead log is copied back into the database file while the store is open, not only when it closes.
TEST(SqlitePlayerStoreTest, TheLogIsCopiedIntoTheFileWhileTheStoreIsOpen) {
    brindle::testing::TempDir dir;
    const auto file = dir.Path() / "players.db";
    SqlitePlayerStore store(file.string());
    const auto emptySize = std::filesystem::file_size(file);
    for (int i = 0; i < 20; ++i) {
        auto tx = store.Begin();
        tx->CreateAccount("p" + std::to_string(i), "key" + std::to_string(i), std::string(2000, 'x'), 100);
        tx->Commit();
    }
    // The checkpoint thread's turn comes within a fraction of a second; a broken one never comes.
    const auto copied = emptySize + 20 * 2000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::file_size(file) <= copied && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_GT(std::filesystem::file_size(file), copied);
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
