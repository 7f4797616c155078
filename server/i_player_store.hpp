#pragma once

#include "server/i_store_reader.hpp"
#include "server/i_store_transaction.hpp"

#include <functional>
#include <memory>

namespace brindlemark::server {

/// Durable storage of accounts, sessions, player states and answered requests. Every call of the service that
/// changes something does it in one write transaction. Implementations are safe to use from several threads; write
/// transactions may be serialised (best in the order they were asked for), reads should not wait for them.
class IPlayerStore {
public:
    virtual ~IPlayerStore() = default;
    /// Runs `work` in one write transaction and returns once the transaction has ended: committed when `work`
    /// called `Commit`, rolled back otherwise. An exception from `work` or from the store rolls it back and reaches
    /// the caller. `work` may run on another thread (the caller waits) and must not ask for another write.
    virtual void Write(const std::function<void(IStoreTransaction&)>& work) = 0;
    /// Starts a read-only snapshot of what is committed; the caller owns it and ends it by destroying it. A write
    /// that must rest on what was read checks it again in its own transaction.
    virtual std::unique_ptr<IStoreReader> Read() = 0;
};

}  // namespace brindlemark::server
