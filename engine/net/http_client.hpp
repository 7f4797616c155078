#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle {

/// The answer to one HTTP request. `Error` is empty when the exchange completed (whatever the status);
/// it holds the transport's message when no answer arrived (no connection, time-out).
struct HttpResponse {
    /// HTTP status code; 0 when no answer arrived.
    long Status = 0;
    /// The answer's body.
    std::string Body;
    /// Transport failure text; empty when an answer arrived.
    std::string Error;
    /// The answer's header fields in the order they came, names as sent, values without surrounding blanks. Only
    /// the final answer's fields (none of an interim "100 Continue" or of a redirect).
    std::vector<std::pair<std::string, std::string>> Headers;

    /// True for a 2xx answer.
    bool Ok() const { return Error.empty() && Status >= 200 && Status < 300; }
    /// The value of the first header field called `name` (in any case); none when there is none.
    std::optional<std::string> Header(std::string_view name) const;
};

/// One request to send.
struct HttpRequest {
    /// Absolute http(s) URL.
    std::string Url;
    /// Body sent with POST; the request is a GET when empty and `Method` is "GET".
    std::string Body;
    /// "POST" or "GET".
    std::string Method = "POST";
    /// Extra header lines, "Name: value". Values may be secrets: they are never logged.
    std::vector<std::string> Headers;
    /// Whole-request time limit in seconds.
    long TimeoutSeconds = 15;
};

/// Asynchronous HTTP on the main thread: `Send` starts a request, `Poll` (once per frame) advances every open
/// request and calls the callbacks of those that finished. No worker threads. Callbacks run inside `Poll`, once per
/// request, never for a cancelled one. The game's client is bound in the engine container as `IHttpClient` for
/// every service that needs one, and polled by the engine each frame.
class IHttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    /// Names one request for `Cancel`; never 0.
    using RequestId = std::uint64_t;

    virtual ~IHttpClient() = default;
    /// Starts a request; its callback runs in a later `Poll`.
    virtual RequestId Send(HttpRequest request, Callback callback) = 0;
    virtual void Poll() = 0;
    /// Number of requests started and not yet answered or cancelled.
    virtual int Pending() const = 0;
    /// Drops an open request: its connection is closed and its callback is never called (it is destroyed here).
    /// Returns false when the request is not open (answered, cancelled before, or unknown). Safe inside a callback.
    virtual bool Cancel(RequestId id) = 0;
};

/// A client for machines without a network: every request fails at the next poll.
class NullHttpClient final : public IHttpClient {
public:
    RequestId Send(HttpRequest request, Callback callback) override;
    void Poll() override;
    int Pending() const override { return static_cast<int>(queued.size()); }
    bool Cancel(RequestId id) override;

private:
    std::vector<std::pair<RequestId, Callback>> queued;
    RequestId lastId = 0;
};

}  // namespace brindle
