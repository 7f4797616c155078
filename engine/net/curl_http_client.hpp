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

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace brindle
