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

/// Reads of the store, all on one consistent snapshot: what was committed when the first read ran. Keys of secrets
/// (device ids, session tokens) arrive here already hashed: the store never sees them in the clear. Times are
/// seconds since the epoch. Errors of the store throw std::runtime_error.
class IStoreReader {
public:
    virtual ~IStoreReader() = default;

    virtual std::optional<StoredAccount> FindAccountByDevice(const std::string& deviceKey) = 0;
    virtual std::optional<StoredAccount> FindAccount(const std::string& playerId) = 0;
    /// The player id of a session that has not ended at `now`; none otherwise.
    virtual std::optional<std::string> FindSession(const std::string& tokenKey, int64_t now) = 0;
    virtual std::optional<StoredAnswer> FindAnswer(const std::string& playerId, const std::string& requestId) = 0;
};

}  // namespace brindlemark::server
