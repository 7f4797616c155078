#pragma once

#include "engine/net/event_spool.hpp"
#include "engine/net/http_client.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

/// Settings of one uploader.
struct BatchUploaderSettings {
    /// Where batches are posted; empty: nothing is sent and events stay in the spool.
    std::string Endpoint;
    /// Header lines sent with every batch (may hold secrets: never logged).
    std::vector<std::string> Headers;
    /// Largest number of events in one post.
    size_t BatchSize = 50;
    /// Real-time seconds before the first retry after a failure; doubles up to `MaxRetryDelay`.
    double RetryDelay = 5.0;
    double MaxRetryDelay = 300.0;
};

/// Posts a spool's events in batches, as a JSON array of its lines, one post at a time. Events leave the spool
/// only when the endpoint accepted them (a 2xx answer), so a server that is down loses nothing.
class BatchUploader {
public:
    BatchUploader(EventSpool& spool, IHttpClient& http, BatchUploaderSettings settings);
    ~BatchUploader();
    BatchUploader(const BatchUploader&) = delete;
    BatchUploader& operator=(const BatchUploader&) = delete;

    /// Starts a post when one is due. `now` is real time in seconds (any fixed origin).
    void Poll(double now);
    bool InFlight() const { return inFlight > 0; }

private:
    EventSpool& spool;
    IHttpClient& http;
    BatchUploaderSettings settings;
    size_t inFlight = 0;
    double nextAttempt = 0.0;
    double lastNow = 0.0;
    double delay;
    bool failing = false;
    // Shared with request callbacks, so an answer that arrives after this uploader is gone is ignored.
    std::shared_ptr<BatchUploader*> self;
};

}  // namespace brindle
