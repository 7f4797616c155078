#include "server/sqlite_player_store.hpp"

#include <exception>
#include <functional>
#include <sqlite3.h>
#include <stdexcept>

namespace brindlemark::server {
namespace {

const char* const SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    player_id  TEXT PRIMARY KEY,
    device_key TEXT NOT NULL UNIQUE,
    state      TEXT NOT NULL,
    created    INTEGER NOT NULL,
    last_login INTEGER
);
CREATE TABLE IF NOT EXISTS sessions (
    token_key  TEXT PRIMARY KEY,
    player_id  TEXT NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS answers (
    player_id  TEXT NOT NULL,
    request_id TEXT NOT NULL,
    status     INTEGER NOT NULL,
    body       TEXT NOT NULL,
    created    INTEGER NOT NULL,
    PRIMARY KEY (player_id, request_id)
);
CREATE INDEX IF NOT EXISTS answers_created ON answers (created);
CREATE TABLE IF NOT EXISTS player_events (
    player_id TEXT NOT NULL,
    name      TEXT NOT NULL,
    at        INTEGER NOT NULL
);
)sql";

// A prepared statement that is reset (and its bindings cleared) whenever it goes out of use.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("player store: cannot prepare a statement: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt; }
    sqlite3* database() const { return db; }

private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

// One use of a statement: binds in order, steps, and resets at the end of the scope.
class Use {
public:
    explicit Use(Statement& statement) : stmt(statement.get()), db(statement.database()) {}
    ~Use() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    Use& bind(const std::string& text) {
        check(sqlite3_bind_text(stmt, ++index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Use& bind(int64_t value) {
        check(sqlite3_bind_int64(stmt, ++index, value));
        return *this;
    }
    /// True while a row is there.
    bool step() {
        const int code = sqlite3_step(stmt);
        if (code == SQLITE_ROW) return true;
        if (code == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("player store: ") + sqlite3_errmsg(db));
    }
    std::string text(int column) const {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
    }
    std::optional<int64_t> integer(int column) const {
        if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nullopt;
        return sqlite3_column_int64(stmt, column);
    }

private:
    void check(int code) {
        if (code != SQLITE_OK) throw std::runtime_error(std::string("player store: ") + sqlite3_errmsg(db));
    }

    sqlite3_stmt* stmt;
    sqlite3* db;
    int index = 0;
};

void execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("player store: " + text);
    }
}

// The reads of every connection, prepared once per connection.
struct Queries {
    explicit Queries(sqlite3* db)
        : accountByDevice(db, "SELECT player_id, state, last_login FROM accounts WHERE device_key = ?"),
          account(db, "SELECT player_id, state, last_login FROM accounts WHERE player_id = ?"),
          session(db, "SELECT player_id FROM sessions WHERE token_key = ? AND expires_at > ?"),
          answer(db, "SELECT status, body FROM answers WHERE player_id = ? AND request_id = ?") {}

    std::optional<StoredAccount> findAccountByDevice(const std::string& deviceKey) {
        return readAccount(accountByDevice, deviceKey);
    }
    std::optional<StoredAccount> findAccount(const std::string& playerId) { return readAccount(account, playerId); }
    std::optional<std::string> findSession(const std::string& tokenKey, int64_t now) {
        Use use(session);
        use.bind(tokenKey).bind(now);
        if (!use.step()) return std::nullopt;
        return use.text(0);
    }
    std::optional<StoredAnswer> findAnswer(const std::string& playerId, const std::string& requestId) {
        Use use(answer);
        use.bind(playerId).bind(requestId);
        if (!use.step()) return std::nullopt;
        return StoredAnswer{static_cast<int>(use.integer(0).value_or(200)), use.text(1)};
    }

    Statement accountByDevice, account, session, answer;

private:
    static std::optional<StoredAccount> readAccount(Statement& statement, const std::string& key) {
        Use use(statement);
        use.bind(key);
        if (!use.step()) return std::nullopt;
        return StoredAccount{use.text(0), use.text(1), use.integer(2)};
    }
};

// Whether the database is a file that several connections can share; an in-memory or temporary database belongs
// to the one connection that opened it.
bool sharedFile(const std::string& path) { return !path.empty() && path != ":memory:"; }

}  // namespace

struct SqlitePlayerStore::Statements {
    explicit Statements(sqlite3* db)
        : begin(db, "BEGIN IMMEDIATE"),
          commit(db, "COMMIT"),
          rollback(db, "ROLLBACK"),
          queries(db),
          createAccount(db, "INSERT INTO accounts (player_id, device_key, state, created) VALUES (?, ?, ?, ?)"),
          updateState(db, "UPDATE accounts SET state = ? WHERE player_id = ?"),
          setLastLogin(db, "UPDATE accounts SET last_login = ? WHERE player_id = ?"),
          createSession(db, "INSERT OR REPLACE INTO sessions (token_key, player_id, expires_at) VALUES (?, ?, ?)"),
          saveAnswer(db,
                     "INSERT OR REPLACE INTO answers (player_id, request_id, status, body, created) "
                     "VALUES (?, ?, ?, ?, ?)"),
          pruneAnswers(db, "DELETE FROM answers WHERE created < ?"),
          pruneSessions(db, "DELETE FROM sessions WHERE expires_at < ?"),
          addEvent(db, "INSERT INTO player_events (player_id, name, at) VALUES (?, ?, ?)") {}

    Statement begin, commit, rollback;
    Queries queries;
    Statement createAccount, updateState, setLastLogin;
    Statement createSession;
    Statement saveAnswer, pruneAnswers, pruneSessions;
    Statement addEvent;
};

// A connection for reads only, with its statements; used by one read at a time.
struct SqlitePlayerStore::ReadConnection {
    explicit ReadConnection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            std::string error = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw std::runtime_error("player store " + path + ": cannot open a read connection: " + error);
        }
        try {
            sqlite3_busy_timeout(db, 5000);
            execute(db, "PRAGMA query_only = ON");
            statements = std::make_unique<Prepared>(db);
        } catch (const std::exception& e) {
            statements.reset();
            sqlite3_close(db);
            throw std::runtime_error("player store " + path + ": " + e.what());
        }
    }
    ~ReadConnection() {
        statements.reset();
        sqlite3_close(db);
    }
    ReadConnection(const ReadConnection&) = delete;
    ReadConnection& operator=(const ReadConnection&) = delete;

    struct Prepared {
        explicit Prepared(sqlite3* db) : begin(db, "BEGIN"), end(db, "ROLLBACK"), queries(db) {}
        // A deferred transaction: its snapshot is taken at its first read and kept until its end.
        Statement begin, end;
        Queries queries;
    };

    sqlite3* db = nullptr;
    std::unique_ptr<Prepared> statements;
};

class SqlitePlayerStore::Reader final : public IStoreReader {
public:
    Reader(SqlitePlayerStore& store, std::unique_ptr<ReadConnection> connection)
        : store(store), connection(std::move(connection)), q(this->connection->statements->queries) {}
    ~Reader() override {
        bool ended = true;
        try {
            Use use(connection->statements->end);
            use.step();
        } catch (const std::exception&) {
            // A connection whose transaction could not be ended is not used again.
            ended = false;
        }
        store.giveBack(std::move(connection), ended);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::optional<StoredAccount> FindAccountByDevice(const std::string& deviceKey) override {
        return q.findAccountByDevice(deviceKey);
    }
    std::optional<StoredAccount> FindAccount(const std::string& playerId) override { return q.findAccount(playerId); }
    std::optional<std::string> FindSession(const std::string& tokenKey, int64_t now) override {
        return q.findSession(tokenKey, now);
    }
    std::optional<StoredAnswer> FindAnswer(const std::string& playerId, const std::string& requestId) override {
        return q.findAnswer(playerId, requestId);
    }

private:
    SqlitePlayerStore& store;
    std::unique_ptr<ReadConnection> connection;
    Queries& q;
};

class SqlitePlayerStore::Transaction final : public IStoreTransaction {
public:
    Transaction(std::mutex& mutex, Statements& statements, std::function<void()> committed)
        : lock(mutex), s(statements), onCommit(std::move(committed)) {
        Use use(s.begin);
        use.step();
    }
    ~Transaction() override {
        if (!committed) {
            try {
                Use use(s.rollback);
                use.step();
            } catch (const std::exception&) {
                // The transaction is gone already (SQLite rolls back on some errors by itself).
            }
        }
    }

    std::optional<StoredAccount> FindAccountByDevice(const std::string& deviceKey) override {
        return s.queries.findAccountByDevice(deviceKey);
    }
    std::optional<StoredAccount> FindAccount(const std::string& playerId) override {
        return s.queries.findAccount(playerId);
    }
    std::optional<std::string> FindSession(const std::string& tokenKey, int64_t now) override {
        return s.queries.findSession(tokenKey, now);
    }
    std::optional<StoredAnswer> FindAnswer(const std::string& playerId, const std::string& requestId) override {
        return s.queries.findAnswer(playerId, requestId);
    }
    void CreateAccount(const std::string& playerId, const std::string& deviceKey, const std::string& state,
                       int64_t now) override {
        Use use(s.createAccount);
        use.bind(playerId).bind(deviceKey).bind(state).bind(now).step();
    }
    void UpdateState(const std::string& playerId, const std::string& state) override {
        Use use(s.updateState);
        use.bind(state).bind(playerId).step();
    }
    void SetLastLogin(const std::string& playerId, int64_t now) override {
        Use use(s.setLastLogin);
        use.bind(now).bind(playerId).step();
    }
    void CreateSession(const std::string& tokenKey, const std::string& playerId, int64_t expiresAt) override {
        Use use(s.createSession);
        use.bind(tokenKey).bind(playerId).bind(expiresAt).step();
    }
    void SaveAnswer(const std::string& playerId, const std::string& requestId, const StoredAnswer& answer,
                    int64_t now) override {
        Use use(s.saveAnswer);
        use.bind(playerId).bind(requestId).bind(static_cast<int64_t>(answer.Status)).bind(answer.Body).bind(now);
        use.step();
    }
    void Prune(int64_t before) override {
        {
            Use use(s.pruneAnswers);
            use.bind(before).step();
        }
        Use use(s.pruneSessions);
        use.bind(before).step();
    }
    void AddPlayerEvent(const std::string& playerId, const std::string& name, int64_t now) override {
        Use use(s.addEvent);
        use.bind(playerId).bind(name).bind(now).step();
    }
    void Commit() override {
        {
            Use use(s.commit);
            use.step();
        }
        committed = true;
        if (onCommit) onCommit();
    }

private:
    std::unique_lock<std::mutex> lock;
    Statements& s;
    std::function<void()> onCommit;
    bool committed = false;
};

// One write asked for by `Write`: the work, and how it ended (under writesMutex).
struct SqlitePlayerStore::PendingWrite {
    const std::function<void(IStoreTransaction&)>* work = nullptr;
    std::exception_ptr error;
    bool done = false;
    std::condition_variable finished;
};

SqlitePlayerStore::SqlitePlayerStore(const std::string& path) : path(path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("player store " + path + ": " + error);
    }
    try {
        sqlite3_busy_timeout(db, 5000);
        // Write-ahead logging: readers never wait for the writer; NORMAL syncs at checkpoints, which keeps every
        // committed transaction across a crash of the process (a power loss may lose the last few).
        execute(db, "PRAGMA journal_mode = WAL");
        execute(db, "PRAGMA synchronous = NORMAL");
        execute(db, "PRAGMA foreign_keys = ON");
        execute(db, SCHEMA);
        statements = std::make_unique<Statements>(db);
        if (sharedFile(path)) {
            // Checkpoints leave the committing calls: the store's own thread runs them.
            execute(db, "PRAGMA wal_autocheckpoint = 0");
            if (sqlite3_open_v2(path.c_str(), &checkpointDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
                throw std::runtime_error(std::string("cannot open a second connection: ") +
                                         (checkpointDb ? sqlite3_errmsg(checkpointDb) : "out of memory"));
            }
            // The checkpoint that starts the log over waits for the reads still on it while writes are held
            // back: it asks again every 50 microseconds (reads take less) and gives up after 10 milliseconds.
            sqlite3_busy_handler(
                checkpointDb,
                [](void*, int tries) -> int {
                    if (tries >= 200) return 0;
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                    return 1;
                },
                nullptr);
            // A connection learns that the file is in write-ahead-log mode at its first read; until then its
            // checkpoints do nothing.
            execute(checkpointDb, "PRAGMA journal_mode = WAL");
            checkpointer = std::thread([this] { checkpoints(); });
        }
        writer = std::thread([this] { writes(); });
    } catch (const std::exception& e) {
        statements.reset();
        sqlite3_close(checkpointDb);
        checkpointDb = nullptr;
        sqlite3_close(db);
        db = nullptr;
        throw std::runtime_error("player store " + path + ": " + e.what());
    }
}

SqlitePlayerStore::~SqlitePlayerStore() {
    // Every caller of `Write` has had its answer (the store outlives them): the writer has nothing left to do.
    if (writer.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(writesMutex);
            stoppingWrites = true;
        }
        writesWake.notify_all();
        writer.join();
    }
    // Every read has ended (the store outlives them): the idle connections are all there are.
    idleReaders.clear();
    if (checkpointer.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(checkpointMutex);
            stopping = true;
        }
        checkpointWake.notify_all();
        checkpointer.join();
    }
    sqlite3_close(checkpointDb);
    statements.reset();
    // The last connection to close copies what is left of the log into the file.
    sqlite3_close(db);
}

void SqlitePlayerStore::checkpoints() {
    std::unique_lock<std::mutex> lock(checkpointMutex);
    while (!stopping) {
        checkpointWake.wait_for(lock, CHECKPOINT_INTERVAL, [this] { return stopping; });
        if (commitsSinceCheckpoint == 0) continue;
        commitsSinceCheckpoint = 0;
        lock.unlock();
        // Passive: copies what no reader still needs and never holds up a writer.
        int logFrames = 0;
        int copied = 0;
        int code = sqlite3_wal_checkpoint_v2(checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        // The log starts over only once all of it is copied and no read still uses it. Under steady writes, which
        // add to it while it is being copied, that never happens by itself, and the log would grow without end.
        // So once it is long, it is copied again until little is left that came in meanwhile; that little is
        // copied with writes held back for the moment, and the log starts over once the reads that began before
        // are done.
        if (code == SQLITE_OK && logFrames >= RESTART_LOG_FRAMES) {
            for (int round = 0, before = logFrames; round < 8 && code == SQLITE_OK; ++round) {
                code = sqlite3_wal_checkpoint_v2(checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
                if (logFrames - before < RESTART_TAIL_FRAMES) break;
                before = logFrames;
            }
            const std::lock_guard<std::mutex> writes(mutex);
            sqlite3_wal_checkpoint_v2(checkpointDb, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        }
        lock.lock();
    }
}

std::unique_ptr<IStoreTransaction> SqlitePlayerStore::Begin() {
    std::function<void()> committed;
    if (checkpointDb) {
        committed = [this] {
            const std::lock_guard<std::mutex> lock(checkpointMutex);
            ++commitsSinceCheckpoint;
        };
    }
    return std::make_unique<Transaction>(mutex, *statements, std::move(committed));
}

void SqlitePlayerStore::Write(const std::function<void(IStoreTransaction&)>& work) {
    PendingWrite pending;
    pending.work = &work;
    {
        std::unique_lock<std::mutex> lock(writesMutex);
        pendingWrites.push_back(&pending);
        writesWake.notify_one();
        pending.finished.wait(lock, [&pending] { return pending.done; });
    }
    if (pending.error) std::rethrow_exception(pending.error);
}

void SqlitePlayerStore::writes() {
    std::unique_lock<std::mutex> lock(writesMutex);
    std::vector<PendingWrite*> batch;
    for (;;) {
        writesWake.wait(lock, [this] { return !pendingWrites.empty() || stoppingWrites; });
        if (pendingWrites.empty()) return;
        // All that came meanwhile, in the order they came; callers that come during the batch queue up for the next.
        batch.swap(pendingWrites);
        lock.unlock();
        for (PendingWrite* write : batch) {
            std::exception_ptr error;
            try {
                auto tx = Begin();
                (*write->work)(*tx);
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard<std::mutex> done(writesMutex);
            write->error = error;
            write->done = true;
            // Under the lock: the caller, which owns `write`, cannot see it done and go before this reaches it.
            write->finished.notify_one();
        }
        batch.clear();
        lock.lock();
    }
}

std::unique_ptr<IStoreReader> SqlitePlayerStore::Read() {
    // A private database has no other connection to read on: the read is a write transaction that is never
    // committed.
    if (!checkpointDb) return Begin();
    auto connection = takeReadConnection();
    try {
        Use use(connection->statements->begin);
        use.step();
    } catch (const std::exception&) {
        giveBack(std::move(connection), false);
        throw;
    }
    return std::make_unique<Reader>(*this, std::move(connection));
}

std::unique_ptr<SqlitePlayerStore::ReadConnection> SqlitePlayerStore::takeReadConnection() {
    {
        std::unique_lock<std::mutex> lock(readersMutex);
        readerFree.wait(lock, [this] { return !idleReaders.empty() || openReaders < READ_CONNECTIONS; });
        if (!idleReaders.empty()) {
            auto connection = std::move(idleReaders.back());
            idleReaders.pop_back();
            return connection;
        }
        ++openReaders;
    }
    // Opened outside the lock: other reads go on meanwhile.
    try {
        return std::make_unique<ReadConnection>(path);
    } catch (const std::exception&) {
        {
            const std::lock_guard<std::mutex> lock(readersMutex);
            --openReaders;
        }
        readerFree.notify_one();
        throw;
    }
}

void SqlitePlayerStore::giveBack(std::unique_ptr<ReadConnection> connection, bool reusable) {
    {
        const std::lock_guard<std::mutex> lock(readersMutex);
        if (reusable) {
            idleReaders.push_back(std::move(connection));
        } else {
            --openReaders;
        }
    }
    readerFree.notify_one();
    // A connection that is not kept closes here, outside the lock.
}

}  // namespace brindlemark::server
