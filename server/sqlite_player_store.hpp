#pragma once

#include "server/i_player_store.hpp"

#include <memory>
#include <mutex>
#include <string>

struct sqlite3;

namespace brindlemark::server {

/// The player store in one SQLite file, in write-ahead-log mode. One connection serves every thread: transactions
/// are serialised by a mutex that each transaction holds from `Begin` to its end.
class SqlitePlayerStore final : public IPlayerStore {
public:
    /// Opens (and creates when missing) the database file; ":memory:" keeps it in memory. Throws
    /// std::runtime_error naming the file when it cannot be opened or set up.
    explicit SqlitePlayerStore(const std::string& path);
    ~SqlitePlayerStore() override;
    SqlitePlayerStore(const SqlitePlayerStore&) = delete;
    SqlitePlayerStore& operator=(const SqlitePlayerStore&) = delete;

    std::unique_ptr<IStoreTransaction> Begin() override;

private:
    class Transaction;
    struct Statements;

    sqlite3* db = nullptr;
    std::string path;
    std::mutex mutex;
    std::unique_ptr<Statements> statements;
};

}  // namespace brindlemark::server
