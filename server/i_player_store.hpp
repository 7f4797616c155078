#pragma once

#include "server/i_store_transaction.hpp"

#include <memory>

namespace brindlemark::server {

/// Durable storage of accounts, sessions, player states and answered requests. Every call of the service runs in
/// one transaction. Implementations are safe to use from several threads; transactions may be serialised.
class IPlayerStore {
public:
    virtual ~IPlayerStore() = default;
    /// Starts a transaction; the caller owns it and ends it by `Commit` or by destroying it.
    virtual std::unique_ptr<IStoreTransaction> Begin() = 0;
};

}  // namespace brindlemark::server
