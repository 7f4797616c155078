#pragma once

#include "engine/net/http_client.hpp"

#include <memory>

namespace brindle {

/// HTTP over libcurl's multi interface, polled each frame on the main thread. Answers carry their header fields.
class CurlHttpClient final : public IHttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Send(HttpRequest request, Callback callback) override;
    void Poll() override;
    int Pending() const override;
    bool Cancel(RequestId id) override;
    /// Blocks up to `timeoutMs` milliseconds until an open request can go on (an answer arrived, a connection is
    /// ready, one of libcurl's timers is due), so that a thread with nothing else to do polls only when there is
    /// work. Returns at once when no request is open. The game, which polls once a frame, does not call it.
    void Wait(int timeoutMs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace brindle
