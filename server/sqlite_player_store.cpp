#include "server/sqlite_player_store.hpp"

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

}  // namespace

struct SqlitePlayerStore::Statements {
    explicit Statements(sqlite3* db)
        : begin(db, "BEGIN IMMEDIATE"),
          commit(db, "COMMIT"),
          rollback(db, "ROLLBACK"),
          accountByDevice(db, "SELECT player_id, state, last_login FROM accounts WHERE device_key = ?"),
          account(db, "SELECT player_id, state, last_login FROM accounts WHERE player_id = ?"),
          createAccount(db, "INSERT INTO accounts (player_id, device_key, state, created) VALUES (?, ?, ?, ?)"),
          updateState(db, "UPDATE accounts SET state = ? WHERE player_id = ?"),
          setLastLogin(db, "UPDATE accounts SET last_login = ? WHERE player_id = ?"),
          createSession(db, "INSERT OR REPLACE INTO sessions (token_key, player_id, expires_at) VALUES (?, ?, ?)"),
          session(db, "SELECT player_id FROM sessions WHERE token_key = ? AND expires_at > ?"),
          answer(db, "SELECT status, body FROM answers WHERE player_id = ? AND request_id = ?"),
          saveAnswer(db,
                     "INSERT OR REPLACE INTO answers (player_id, request_id, status, body, created) "
                     "VALUES (?, ?, ?, ?, ?)"),
          pruneAnswers(db, "DELETE FROM answers WHERE created < ?"),
          pruneSessions(db, "DELETE FROM sessions WHERE expires_at < ?"),
          addEvent(db, "INSERT INTO player_events (player_id, name, at) VALUES (?, ?, ?)") {}

    Statement begin, commit, rollback;
    Statement accountByDevice, account, createAccount, updateState, setLastLogin;
    Statement createSession, session;
    Statement answer, saveAnswer, pruneAnswers, pruneSessions;
    Statement addEvent;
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
        return readAccount(s.accountByDevice, deviceKey);
    }
    std::optional<StoredAccount> FindAccount(const std::string& playerId) override {
        return readAccount(s.account, playerId);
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
    std::optional<std::string> FindSession(const std::string& tokenKey, int64_t now) override {
        Use use(s.session);
        use.bind(tokenKey).bind(now);
        if (!use.step()) return std::nullopt;
        return use.text(0);
    }
    std::optional<StoredAnswer> FindAnswer(const std::string& playerId, const std::string& requestId) override {
        Use use(s.answer);
        use.bind(playerId).bind(requestId);
        if (!use.step()) return std::nullopt;
        return StoredAnswer{static_cast<int>(use.integer(0).value_or(200)), use.text(1)};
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
    std::optional<StoredAccount> readAccount(Statement& statement, const std::string& key) {
        Use use(statement);
        use.bind(key);
        if (!use.step()) return std::nullopt;
        return StoredAccount{use.text(0), use.text(1), use.integer(2)};
    }

    std::unique_lock<std::mutex> lock;
    Statements& s;
    std::function<void()> onCommit;
    bool committed = false;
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
        if (path != ":memory:") {
            // Checkpoints leave the committing calls: the store's own thread runs them.
            execute(db, "PRAGMA wal_autocheckpoint = 0");
            if (sqlite3_open_v2(path.c_str(), &checkpointDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
                throw std::runtime_error(std::string("cannot open a second connection: ") +
                                         (checkpointDb ? sqlite3_errmsg(checkpointDb) : "out of memory"));
            }
            sqlite3_busy_timeout(checkpointDb, 5000);
            checkpointer = std::thread([this] { checkpoints(); });
        }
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
        // Passive: copies what no reader still needs and never holds up a writer; the log starts over once it has
        // all been copied.
        sqlite3_wal_checkpoint_v2(checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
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

}  // namespace brindlemark::server
