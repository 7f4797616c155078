#include "engine/net/curl_http_client.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace brindle {
namespace {

// A loopback endpoint: "/fast" answers at once with a few header fields, "/slow" holds its answer until the test
// releases it.
class LoopbackEndpoint {
public:
    LoopbackEndpoint() {
        server.Get("/fast", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Shard", "  north 7 ");
            res.set_header("Cache-Control", "no-store");
            res.set_content("fast", "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            ++slowArrived;
            arrived.notify_all();
            released.wait(lock, [this] { return release; });
            res.set_content("slow", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackEndpoint() {
        Release();
        server.stop();
        thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    /// Waits (a few seconds at most) until a "/slow" request is being served.
    bool AwaitSlow() {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(5), [this] { return slowArrived > 0; });
    }
    void Release() {
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable arrived, released;
    int slowArrived = 0;
    bool release = false;
};

HttpRequest get(std::string url) {
    HttpRequest request;
    request.Url = std::move(url);
    request.Method = "GET";
    request.TimeoutSeconds = 5;
    return request;
}

// Polls until no request is open: waiting here is for real loopback I/O, bounded to a few seconds.
void settle(IHttpClient& http) {
    for (int i = 0; i < 5000 && http.Pending() > 0; ++i) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(http.Pending(), 0) << "the loopback endpoint did not answer";
}

TEST(CurlHttpClientTest, AnswersCarryTheirHeaderFields) {
    LoopbackEndpoint endpoint;
    CurlHttpClient http;
    HttpResponse answer;
    http.Send(get(endpoint.Url("/fast")), [&](const HttpResponse& r) { answer = r; });
    settle(http);
    ASSERT_TRUE(answer.Ok()) << answer.Error;
    EXPECT_EQ(answer.Body, "fast");
    EXPECT_EQ(answer.Header("x-shard"), "north 7") << "any case, blanks trimmed";
    EXPECT_EQ(answer.Header("Cache-Control"), "no-store");
    EXPECT_EQ(answer.Header("Content-Type"), "text/plain");
    EXPECT_FALSE(answer.Header("X-Missing"));
    for (const auto& [name, value] : answer.Headers) EXPECT_FALSE(name.starts_with("HTTP/")) << "no status line";
}

TEST(CurlHttpClientTest, ACancelledRequestNeverAnswers) {
    LoopbackEndpoint endpoint;
    CurlHttpClient http;
    bool answered = false;
    const auto id = http.Send(get(endpoint.Url("/slow")), [&](const HttpResponse&) { answered = true; });
    EXPECT_NE(id, 0u);
    // The request is on the wire before it is dropped.
    for (int i = 0; i < 50 && http.Pending() > 0; ++i) http.Poll();
    ASSERT_TRUE(endpoint.AwaitSlow());
    EXPECT_TRUE(http.Cancel(id));
    EXPECT_EQ(http.Pending(), 0);
    EXPECT_FALSE(http.Cancel(id)) << "once only";
    endpoint.Release();
    for (int i = 0; i < 20; ++i) http.Poll();
    EXPECT_FALSE(answered);

    // An answered request cannot be cancelled any more, and a fresh one still works.
    HttpResponse fast;
    const auto second = http.Send(get(endpoint.Url("/fast")), [&](const HttpResponse& r) { fast = r; });
    EXPECT_NE(second, id);
    settle(http);
    EXPECT_EQ(fast.Body, "fast");
    EXPECT_FALSE(http.Cancel(second));
}

TEST(CurlHttpClientTest, ACallbackMayCancelARequestThatFinishedInTheSamePoll) {
    LoopbackEndpoint endpoint;
    CurlHttpClient http;
    int answers = 0;
    IHttpClient::RequestId first = 0, second = 0;
    // Whichever answers first cancels the other; when both finish in one poll the other's answer is dropped too.
    first = http.Send(get(endpoint.Url("/fast")), [&](const HttpResponse&) {
        ++answers;
        http.Cancel(second);
    });
    second = http.Send(get(endpoint.Url("/fast")), [&](const HttpResponse&) {
        ++answers;
        http.Cancel(first);
    });
    settle(http);
    EXPECT_EQ(answers, 1);
}

TEST(NullHttpClientTest, FailsEveryRequestButACancelledOne) {
    NullHttpClient http;
    std::vector<std::string> answers;
    const auto kept =
        http.Send(get("http://127.0.0.1:9/a"), [&](const HttpResponse& r) { answers.push_back(r.Error); });
    const auto dropped = http.Send(get("http://127.0.0.1:9/b"), [&](const HttpResponse&) { answers.push_back("b"); });
    EXPECT_NE(kept, dropped);
    EXPECT_TRUE(http.Cancel(dropped));
    EXPECT_EQ(http.Pending(), 1);
    http.Poll();
    EXPECT_EQ(answers, std::vector<std::string>{"network unavailable"});
    EXPECT_FALSE(http.Cancel(kept));
}

}  // namespace
}  // namespace brindle
