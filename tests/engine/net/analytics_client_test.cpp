/*
 * Runs the analytics and attribution clients through a real CurlHttpClient against an HTTP server
 * on the loopback address, with their spool files in a directory of the test's own. Reported
 * events go to the spool, Poll posts what is queued, and an event leaves the spool once the
 * endpoint has accepted it. The time given to Poll is invented by the test, so the retry delay is
 * checked without waiting for it; real time passes just for the network.
 */
#include "engine/net/analytics_client.hpp"

#include "engine/net/attribution_client.hpp"
#include "engine/net/curl_http_client.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace brindle {
namespace {

using nlohmann::ordered_json;

// A loopback endpoint that records every batch it is posted and answers with a status the test chooses.
class FakeEndpoint {
public:
    FakeEndpoint() {
        // This handler runs on the server's thread while the test reads and changes the same
        // members, hence the lock. A body is recorded whatever status is sent back, so refused
        // batches count as well.
        server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            bodies.push_back(req.body);
            keys.push_back(req.get_header_value("X-Developer-Key"));
            res.status = status;
            res.set_content("{}", "application/json");
        });
        server.set_keep_alive_max_count(1);  // close after each answer, so stopping does not wait
        // Binding before the thread starts lets the system pick a free port and makes it known to
        // Url().
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping makes listen_after_bind return, without which the join would wait forever. The
    // thread has to be joined before its member is destroyed, or the program terminates.
    ~FakeEndpoint() {
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }
    void SetStatus(int s) {
        std::lock_guard lock(mutex);
        status = s;
    }
    // Hands out a copy, so the caller can look at it while the server goes on recording.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex);
        return bodies;
    }
    std::vector<std::string> Keys() {
        std::lock_guard lock(mutex);
        return keys;
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    int status = 200;
    std::vector<std::string> bodies;
    std::vector<std::string> keys;
};

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side apart. Leftovers are
        // removed but the directory is not created here; that is left to the clients.
        dir =
            std::filesystem::temp_directory_path() / ("analytics-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Polls until no request is open: waiting here is for real loopback I/O, bounded to a few seconds.
    void settle(double now, const std::function<void(double)>& poll) {
        // The client is polled once, which opens its request; the loop then drives just the
        // transport until the callback has run. The client's time therefore stands still, and no
        // retry can slip in.
        poll(now);
        for (int i = 0; i < 5000 && http.Pending() > 0; ++i) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(http.Pending(), 0) << "the loopback endpoint did not answer";
    }

    std::filesystem::path dir;
    // Belongs to the fixture so that it outlives the clients, which are locals of the test bodies.
    CurlHttpClient http;
};

TEST_F(AnalyticsClientTest, EventsArePostedAsOneBatchAndLeaveTheQueueOnlyWhenTaken) {
    FakeEndpoint endpoint;
    AnalyticsClient client({dir / "analytics.jsonl", endpoint.Url()}, http);
    ASSERT_EQ(client.Report("Start battle", ordered_json{{"Mission", 3}, {"PlayMinutes", 1}}), "");
    ASSERT_EQ(client.Report("Game paused"), "");

    endpoint.SetStatus(500);
    settle(0.0, [&](double t) { client.Poll(t); });
    EXPECT_EQ(client.Spool().Size(), 2u) << "a refused batch stays queued";

    endpoint.SetStatus(200);
    settle(1.0, [&](double t) { client.Poll(t); });
    // The one body is the batch refused at time 0.
    EXPECT_EQ(endpoint.Bodies().size(), 1u) << "no retry before the delay has passed";

    // By 10.0 the delay is over. Both events go out again in one array, in the order they were
    // reported, which makes two bodies in all.
    settle(10.0, [&](double t) { client.Poll(t); });
    ASSERT_EQ(endpoint.Bodies().size(), 2u);
    const auto batch = nlohmann::json::parse(endpoint.Bodies().back());
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0]["event"], "Start battle");
    EXPECT_EQ(batch[0]["values"]["Mission"], 3);
    EXPECT_EQ(batch[1]["event"], "Game paused");
    EXPECT_EQ(client.Spool().Size(), 0u);
}

TEST_F(AnalyticsClientTest, AnEndpointThatIsDownKeepsEventsOnDiskForTheNextRun) {
    std::string url;
    {
        FakeEndpoint endpoint;
        url = endpoint.Url();
    }  // the port is closed now: connections are refused
    {
        AnalyticsClient client({dir / "analytics.jsonl", url}, http);
        client.Report("Login");
        settle(0.0, [&](double t) { client.Poll(t); });
        EXPECT_EQ(client.Spool().Size(), 1u);
    }
    // A second client on the same file stands for the next run and finds the event that the first
    // one could not deliver.
    AnalyticsClient restarted({dir / "analytics.jsonl", ""}, http);
    EXPECT_EQ(restarted.Spool().Size(), 1u);
}

TEST_F(AnalyticsClientTest, MalformedEventsAreRefused) {
    AnalyticsClient client({dir / "analytics.jsonl", ""}, http);
    // Report returns an error text, empty on success. A missing name and values that form an array
    // are both turned down before anything reaches the spool.
    EXPECT_NE(client.Report(""), "");
    EXPECT_NE(client.Report("Quest update", ordered_json::array({1, 2})), "");
    EXPECT_EQ(client.Spool().Size(), 0u);
}

TEST_F(AnalyticsClientTest, AttributionPostsWithTheKeyOnlyOnceInitialised) {
    FakeEndpoint endpoint;
    AttributionClient client({dir / "attribution.jsonl", endpoint.Url()}, http);
    // Tracked before Init, the event is held back rather than dropped, and goes out with the key
    // once there is one.
    client.TrackEvent("Battle 5 finished");
    settle(0.0, [&](double t) { client.Poll(t); });
    EXPECT_TRUE(endpoint.Bodies().empty());

    client.Init("abc123", "GameManager");
    settle(1.0, [&](double t) { client.Poll(t); });
    ASSERT_EQ(endpoint.Keys(), std::vector<std::string>{"abc123"});
    // After delivery the spool file is still there but empty.
    EXPECT_EQ(std::filesystem::file_size(dir / "attribution.jsonl"), 0u);
}

}  // namespace
}  // namespace brindle
