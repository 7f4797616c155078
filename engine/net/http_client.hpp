#pragma once

#include <functional>
#include <string>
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

    /// True for a 2xx answer.
    bool Ok() const { return Error.empty() && Status >= 200 && Status < 300; }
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
/// request and calls the callbacks of those that finished. No worker threads. Callbacks run inside `Poll`.
class IHttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~IHttpClient() = default;
    virtual void Send(HttpRequest request, Callback callback) = 0;
    virtual void Poll() = 0;
    /// Number of requests started and not yet answered.
    virtual int Pending() const = 0;
};

/// A client for machines without a network: every request fails at the next poll.
class NullHttpClient final : public IHttpClient {
public:
    void Send(HttpRequest request, Callback callback) override;
    void Poll() override;
    int Pending() const override { return static_cast<int>(queued.size()); }

private:
    std::vector<Callback> queued;
};

}  // namespace brindle
