#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brindlemark::server {

/// One player account as the store keeps it.
struct StoredAccount {
    /// The public player id (GUID text).
    std::string PlayerId;
    /// The player's whole state, as the service writes it (JSON text).
    std::string State;
    /// Seconds since the epoch of the previous login; none before the first.
    std::optional<int64_t> LastLogin;
};

/// An answer kept under its request id, so that a repeated request gets the same answer.
struct StoredAnswer {
    int Status = 200;
    std::string Body;
};

/// One transaction on the store. Everything written through it becomes visible at `Commit`; a transaction that
/// is destroyed without `Commit` leaves the store as it was. Keys of secrets (device ids, session tokens) arrive
/// here already hashed: the store never sees them in the clear. Times are seconds since the epoch. Errors of the
/// store throw std::runtime_error.
class IStoreTransaction {
public:
    virtual ~IStoreTransaction() = default;

    virtual std::optional<StoredAccount> FindAccountByDevice(const std::string& deviceKey) = 0;
    virtual std::optional<StoredAccount> FindAccount(const std::string& playerId) = 0;
    virtual void CreateAccount(const std::string& playerId, const std::string& deviceKey, const std::string& state,
                               int64_t now) = 0;
    virtual void UpdateState(const std::string& playerId, const std::string& state) = 0;
    virtual void SetLastLogin(const std::string& playerId, int64_t now) = 0;

    /// Opens a session that ends at `expiresAt`.
    virtual void CreateSession(const std::string& tokenKey, const std::string& playerId, int64_t expiresAt) = 0;
    /// The player id of a session that has not ended at `now`; none otherwise.
    virtual std::optional<std::string> FindSession(const std::string& tokenKey, int64_t now) = 0;

    virtual std::optional<StoredAnswer> FindAnswer(const std::string& playerId, const std::string& requestId) = 0;
    virtual void SaveAnswer(const std::string& playerId, const std::string& requestId, const StoredAnswer& answer,
                            int64_t now) = 0;
    /// Forgets answers and sessions older than `before`.
    virtual void Prune(int64_t before) = 0;

    /// Records a call as an event of the player's history.
    virtual void AddPlayerEvent(const std::string& playerId, const std::string& name, int64_t now) = 0;

    virtual void Commit() = 0;
};

}  // namespace brindlemark::server
