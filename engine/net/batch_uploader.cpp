/*
 * Drains an event spool to an HTTP endpoint from a polled loop. Poll copies the oldest lines into
 * one JSON array and posts it; the answer's callback then removes events from the spool or sets
 * the time of the next try. The two halves meet in inFlight, which blocks another post until the
 * callback clears it.
 */
#include "engine/net/batch_uploader.hpp"

#include "engine/core/log.hpp"

namespace brindle {

BatchUploader::BatchUploader(EventSpool& spool_, IHttpClient& http_, BatchUploaderSettings settings_)
    : spool(spool_),
      http(http_),
      settings(std::move(settings_)),
      delay(settings.RetryDelay),
      self(std::make_shared<BatchUploader*>(this)) {}

BatchUploader::~BatchUploader() { *self = nullptr; }

void BatchUploader::Poll(double now) {
    lastNow = now;
    if (settings.Endpoint.empty() || inFlight > 0 || spool.Size() == 0 || now < nextAttempt) return;
    const std::vector<std::string> batch = spool.Front(settings.BatchSize);
    std::string body = "[";
    for (size_t i = 0; i < batch.size(); ++i) {
        if (i > 0) body += ',';
        // Lines go in unquoted, so each must already be valid JSON: 1 and {"a":2} give
        // [1,{"a":2}].
        body += batch[i];
    }
    body += ']';
    HttpRequest request;
    request.Url = settings.Endpoint;
    request.Body = std::move(body);
    request.Headers = settings.Headers;
    request.Headers.push_back("Content-Type: application/json");
    inFlight = batch.size();
    std::weak_ptr<BatchUploader*> weak = self;
    http.Send(std::move(request), [weak](const HttpResponse& response) {
        auto owner = weak.lock();
        if (!owner || !*owner) return;
        BatchUploader& uploader = **owner;
        const size_t sent = uploader.inFlight;
        uploader.inFlight = 0;
        if (response.Ok()) {
            uploader.spool.DropFront(sent);
            uploader.delay = uploader.settings.RetryDelay;
            uploader.failing = false;
            return;
        }
        // Only the first failure in a row is logged; a success arms the warning again.
        if (!uploader.failing) {
            Log::Warning("Event upload to its endpoint failed (" +
                         (response.Error.empty() ? "status " + std::to_string(response.Status) : response.Error) +
                         "); events stay queued");
        }
        uploader.failing = true;
        // The wait counts from the last Poll. With the defaults the waits are 5, 10, 20, 40, 80,
        // 160 and then 300 seconds, as 320 is capped.
        uploader.nextAttempt = uploader.lastNow + uploader.delay;
        uploader.delay = std::min(uploader.delay * 2.0, uploader.settings.MaxRetryDelay);
    });
}

}  // namespace brindle
