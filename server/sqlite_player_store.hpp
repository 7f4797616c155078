#pragma once

#include "server/i_player_store.hpp"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace brindlemark::server {

/// The player store in one SQLite file, in write-ahead-log mode. Write transactions run one at a time on one
/// connection, serialised by a mutex that each holds from its beginning to its end; those asked for by `Write` run
/// on the store's writer thread in the order they came, one after another without a hand-over of the connection
/// between callers (a hundred threads that take turns at one lock spend much of it waking each other). Reads run on
/// connections of their own (up to `READ_CONNECTIONS` at once), each on the snapshot of what was committed at its first
/// read, and never wait for a write. The log is copied back into the file (a checkpoint, which waits for the disk) by a
/// thread of the store's own on another connection, never inside a transaction, so that no call waits for the disk
/// behind another (but for a moment when a long log is started over, see `RESTART_LOG_FRAMES`). An in-memory store
/// (":memory:") has one connection only: its reads take the writers' turn.
class SqlitePlayerStore final : public IPlayerStore {
public:
    /// Opens (and creates when missing) the database file; ":memory:" keeps it in memory. Throws
    /// std::runtime_error naming the file when it cannot be opened or set up.
    explicit SqlitePlayerStore(const std::string& path);
    ~SqlitePlayerStore() override;
    SqlitePlayerStore(const SqlitePlayerStore&) = delete;
    SqlitePlayerStore& operator=(const SqlitePlayerStore&) = delete;

    void Write(const std::function<void(IStoreTransaction&)>& work) override;
    /// Starts a write transaction on the calling thread, which owns it and ends it by `Commit` or by destroying it.
    /// It waits for the transaction that runs; `Write` is the service's way, this one is for tools and tests.
    std::unique_ptr<IStoreTransaction> Begin();
    /// Waits only while `READ_CONNECTIONS` reads are open at once. A read of an in-memory store holds the writers'
    /// turn until it ends: it must end before its thread asks for a write.
    std::unique_ptr<IStoreReader> Read() override;

    /// How often the checkpoint thread copies the log back while transactions commit.
    static constexpr std::chrono::milliseconds CHECKPOINT_INTERVAL{250};
    /// A log at least this long (in pages, 256 MiB) is copied back whole and started over, holding writes back
    /// while the last pages are copied: usually no more than about `RESTART_TAIL_FRAMES` (see `checkpoints`).
    static constexpr int RESTART_LOG_FRAMES = 65536;
    static constexpr int RESTART_TAIL_FRAMES = 128;
    /// The most reads open at once; each has a connection (and its page cache) of its own, kept for the next read.
    static constexpr int READ_CONNECTIONS = 16;

private:
    class Transaction;
    class Reader;
    struct Statements;
    struct ReadConnection;
    struct PendingWrite;

    void checkpoints();
    void writes();
    std::unique_ptr<ReadConnection> takeReadConnection();
    void giveBack(std::unique_ptr<ReadConnection> connection, bool reusable);

    sqlite3* db = nullptr;
    std::string path;
    std::mutex mutex;
    std::unique_ptr<Statements> statements;

    std::thread writer;
    std::mutex writesMutex;
    std::condition_variable writesWake;
    /// Writes asked for and not yet taken by the writer thread, oldest first (under writesMutex).
    std::vector<PendingWrite*> pendingWrites;
    bool stoppingWrites = false;

    std::mutex readersMutex;
    std::condition_variable readerFree;
    std::vector<std::unique_ptr<ReadConnection>> idleReaders;
    /// Read connections open, idle or in use (under readersMutex).
    int openReaders = 0;

    sqlite3* checkpointDb = nullptr;
    std::thread checkpointer;
    std::mutex checkpointMutex;
    std::condition_variable checkpointWake;
    bool stopping = false;
    /// Commits since the last checkpoint (under checkpointMutex).
    long commitsSinceCheckpoint = 0;
};

}  // namespace brindlemark::server
