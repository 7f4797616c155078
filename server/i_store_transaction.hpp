#pragma once

#include "server/i_store_reader.hpp"

#include <cstdint>
#include <string>

namespace brindlemark::server {

/// One write transaction on the store: its reads see the latest committed state and what it wrote itself, and no
/// other write transaction runs until it ends. Everything written through it becomes visible at `Commit`; a
/// transaction that is destroyed without `Commit` leaves the store as it was.
class IStoreTransaction : public IStoreReader {
public:
    virtual void CreateAccount(const std::string& playerId, const std::string& deviceKey, const std::string& state,
                               int64_t now) = 0;
    virtual void UpdateState(const std::string& playerId, const std::string& state) = 0;
    virtual void SetLastLogin(const std::string& playerId, int64_t now) = 0;

    /// Opens a session that ends at `expiresAt`.
    virtual void CreateSession(const std::string& tokenKey, const std::string& playerId, int64_t expiresAt) = 0;

    virtual void SaveAnswer(const std::string& playerId, const std::string& requestId, const StoredAnswer& answer,
                            int64_t now) = 0;
    /// Forgets answers and sessions older than `before`.
    virtual void Prune(int64_t before) = 0;

    /// Records a call as an event of the player's history.
    virtual void AddPlayerEvent(const std::string& playerId, const std::string& name, int64_t now) = 0;

    virtual void Commit() = 0;
};

}  // namespace brindlemark::server
