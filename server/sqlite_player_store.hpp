#pragma once

#include "server/i_player_store.hpp"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace brindlemark::server {

/// The player store in one SQLite file, in write-ahead-log mode. One connection serves every thread: transactions
/// are serialised by a mutex that each transaction holds from `Begin` to its end. The log is copied back into the
/// file (a checkpoint, which waits for the disk) by a thread of the store's own on a second connection, never inside
/// a transaction, so that no call waits for the disk behind another.
class SqlitePlayerStore final : public IPlayerStore {
public:
    /// Opens (and creates when missing) the database file; ":memory:" keeps it in memory. Throws
    /// std::runtime_error naming the file when it cannot be opened or set up.
    explicit SqlitePlayerStore(const std::string& path);
    ~SqlitePlayerStore() override;
    SqlitePlayerStore(const SqlitePlayerStore&) = delete;
    SqlitePlayerStore& operator=(const SqlitePlayerStore&) = delete;

    std::unique_ptr<IStoreTransaction> Begin() override;

    /// How often the checkpoint thread copies the log back while transactions commit.
    static constexpr std::chrono::milliseconds CHECKPOINT_INTERVAL{250};

private:
    class Transaction;
    struct Statements;

    void checkpoints();

    sqlite3* db = nullptr;
    std::string path;
    std::mutex mutex;
    std::unique_ptr<Statements> statements;

    sqlite3* checkpointDb = nullptr;
    std::thread checkpointer;
    std::mutex checkpointMutex;
    std::condition_variable checkpointWake;
    bool stopping = false;
    /// Commits since the last checkpoint (under checkpointMutex).
    long commitsSinceCheckpoint = 0;
};

}  // namespace brindlemark::server
