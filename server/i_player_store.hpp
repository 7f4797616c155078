#pragma once

#include "server/i_store_reader.hpp"
#include "server/i_store_transaction.hpp"

#include <memory>

namespace brindlemark::server {

/// Durable storage of accounts, sessions, player states and answered requests. Every call of the service that
/// changes something does it in one write transaction. Implementations are safe to use from several threads; write
/// transactions may be serialised, reads should not wait for them.
class IPlayerStore {
public:
    virtual ~IPlayerStore() = default;
    /// Starts a write transaction; the caller owns it and ends it by `Commit` or by destroying it.
    virtual std::unique_ptr<IStoreTransaction> Begin() = 0;
    /// Starts a read-only snapshot of what is committed; the caller owns it and ends it by destroying it. A write
    /// that must rest on what was read checks it again in its own transaction.
    virtual std::unique_ptr<IStoreReader> Read() = 0;
};

}  // namespace brindlemark::server
