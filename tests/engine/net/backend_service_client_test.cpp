/*
 * Sends BackendServiceClient's calls through a real CurlHttpClient to a canned HTTP server on the
 * loopback address, then checks both the requests that arrived and the results handed to the
 * callbacks. A call opens its request at once, and its callback runs later from http.Poll, so a
 * test chooses the answer, makes the call, settles and then looks. The token from a login is kept
 * in the client and goes with the calls after it. Failures reach the same callback through its
 * first argument.
 */
#include "engine/net/backend_service_client.hpp"

#include "engine/net/curl_http_client.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace brindle {
namespace {

using Json = nlohmann::ordered_json;

// A loopback endpoint that answers every path with the status and body the test chose, and records what came.
class CannedService {
public:
    CannedService() {
        // The pattern matches any path, so one handler serves every call and the test reads the
        // path from the record. It runs on the server's thread, hence the lock.
        server.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            seen.push_back(
                {req.path, req.body, req.get_header_value("Authorization"), req.get_header_value("X-Request-Id")});
            res.status = status;
            res.set_content(body, "application/json");
        });
        server.set_keep_alive_max_count(1);
        // The port has to be known before the thread starts, since the fixture builds its client
        // from Url().
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~CannedService() {
        // Ends listen_after_bind, which the join below waits for.
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Holds for the requests served from now on, so it has to come before the call it is meant
    // for. Status and body change under one lock, so the handler cannot pair a new status with an
    // old body.
    void Answer(int s, std::string b) {
        std::lock_guard lock(mutex);
        status = s;
        body = std::move(b);
    }
    struct Seen {
        std::string Path, Body, Authorization, RequestId;
    };
    // Returns a copy, since the server may still be adding to the list.
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex);
        return seen;
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    int status = 200;
    std::string body = "{}";
    std::vector<Seen> seen;
};

class BackendServiceClientTest : public ::testing::Test {
protected:
    // Polls until no request is open: waiting here is for real loopback I/O, bounded to a few seconds.
    void settle() {
        // The calls have opened their requests already; polling moves them along and runs the
        // callbacks on this thread, so the results need no lock.
        for (int i = 0; i < 5000 && http.Pending() > 0; ++i) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(http.Pending(), 0) << "the loopback endpoint did not answer";
    }

    // The order of these three matters. The client is built from the service's address and the
    // transport, and is destroyed before both, so that it can still cancel its open calls.
    CannedService service;
    CurlHttpClient http;
    BackendServiceClient client{http, {service.Url(), 5}};
};

TEST_F(BackendServiceClientTest, TheLoginsTokenAndTheRequestIdGoWithEveryCall) {
    service.Answer(200, R"({"PlayerId":"p-1","SessionToken":"secret-token","NewlyCreated":true,"LastLoginTime":null,
                            "TitleData":{"ProjectVersion":"0","Enemy":"[]"}})");
    std::optional<BackendLoginResult> login;
    // The two flags travel as CreateAccount and GetTitleData in the body, while the request id
    // goes into the X-Request-Id header.
    client.LoginWithDevice("device-9", true, true, "req-1", [&](const auto& failure, const BackendLoginResult& r) {
        EXPECT_FALSE(failure);
        login = r;
    });
    settle();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->PlayerId, "p-1");
    EXPECT_TRUE(login->NewlyCreated);
    // A null in the answer reads as an empty optional.
    EXPECT_FALSE(login->LastLoginTime);
    EXPECT_EQ(login->TitleData, (std::map<std::string, std::string>{{"Enemy", "[]"}, {"ProjectVersion", "0"}}));
    EXPECT_TRUE(client.LoggedIn());

    // The next two calls are open at the same time and both get this answer. The cloud call reads
    // its fields; for the user data call a successful JSON object is enough.
    service.Answer(200, R"({"FunctionName":"Upgrade","Revision":774,"FunctionResult":null,
        "Error":{"Error":"NotEnoughResources","Message":"Not enough resources","StackTrace":"at Upgrade"},
        "Logs":[{"Level":"Info","Message":"one"},{"Level":"Debug","Message":"two","Data":{"n":2}}],
        "ExecutionTimeSeconds":0.25,"ProcessorTimeSeconds":0.125,"MemoryConsumedBytes":4096,"APIRequestsIssued":3})");
    std::optional<BackendCloudResult> cloud;
    BackendCloudCall call{"Upgrade", Json{{"Kind", "bowman"}}, true, 774};
    client.ExecuteCloudScript(call, "req-2", [&](const auto& failure, const BackendCloudResult& r) {
        EXPECT_FALSE(failure);
        cloud = r;
    });
    bool saved = false;
    // A key without a value is sent as null: Old becomes "Old":null, while Assignments stays the
    // string "{}" and is not unpacked into an object.
    client.UpdateUserData({{"Assignments", "{}"}, {"Old", std::nullopt}}, "req-3",
                          [&](const auto& failure, bool ok) { saved = !failure && ok; });
    settle();
    ASSERT_TRUE(cloud);
    EXPECT_TRUE(cloud->FunctionResult.is_null());
    ASSERT_TRUE(cloud->Error);
    EXPECT_EQ(cloud->Error->Name, "NotEnoughResources");
    EXPECT_EQ(cloud->Error->StackTrace, "at Upgrade");
    ASSERT_EQ(cloud->Logs.size(), 2u);
    // The first log line has no Data field, which must stay distinguishable from one that has.
    EXPECT_FALSE(cloud->Logs[0].Data);
    EXPECT_EQ(cloud->Logs[1].Data, Json({{"n", 2}}));
    EXPECT_EQ(cloud->Revision, 774);
    EXPECT_EQ(cloud->MemoryConsumedBytes, 4096);
    EXPECT_EQ(cloud->ApiRequestsIssued, 3);
    EXPECT_TRUE(saved);

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Both sides are parsed, so spacing in the body does not matter.
    EXPECT_EQ(
        Json::parse(requests[0].Body),
        Json::parse(R"({"DeviceId":"device-9","CreateAccount":true,"InfoRequestParameters":{"GetTitleData":true}})"));
    // The login itself goes out before there is a token; the calls after it carry the one it
    // returned.
    EXPECT_EQ(requests[0].Authorization, "");
    EXPECT_EQ(requests[0].RequestId, "req-1");
    for (size_t i = 1; i < requests.size(); ++i) EXPECT_EQ(requests[i].Authorization, "Bearer secret-token");
    // Two requests that are open together may arrive in either order, so they are told apart by
    // their path. The login is certain to be first because it was settled before the others were
    // made.
    const auto cloudRequest = requests[1].Path == "/cloud" ? requests[1] : requests[2];
    const auto dataRequest = requests[1].Path == "/cloud" ? requests[2] : requests[1];
    EXPECT_EQ(Json::parse(cloudRequest.Body),
              Json::parse(R"({"FunctionName":"Upgrade","FunctionParameter":{"Kind":"bowman"},
                              "GeneratePlayStreamEvent":true,"SpecificRevision":774})"));
    EXPECT_EQ(cloudRequest.RequestId, "req-2");
    EXPECT_EQ(Json::parse(dataRequest.Body),
              Json::parse(R"({"Data":{"Assignments":"{}","Old":null},"Permission":"Private"})"));
}

TEST_F(BackendServiceClientTest, FailuresCarryAReport) {
    // A report reads as a code, a colon and a message. The service's own error form supplies both;
    // any other error body gives HttpError with the status, as in HTTP 502. An answer with status
    // 200 can fail as well: it becomes BadAnswer and keeps the 200.
    struct Case {
        const char* name;
        int status;
        std::string body;
        long wantStatus;
        std::string wantReport;
    };
    const Case cases[] = {
        {"service error", 401, R"({"error":"NotAuthenticated","errorMessage":"the session token is unknown"})", 401,
         "NotAuthenticated: the session token is unknown"},
        {"error without the service's form", 502, "<html>bad gateway</html>", 502, "HttpError: HTTP 502"},
        {"success that is no JSON object", 200, "[1]", 200, "BadAnswer: the answer is not a JSON object"},
        {"login answer without a token", 200, R"({"PlayerId":"p"})", 200,
         "BadAnswer: the login answer lacks the player id or the session token"},
    };
    for (const Case& c : cases) {
        service.Answer(c.status, c.body);
        std::optional<BackendServiceFailure> failure;
        // The first argument is empty on success, so a call that wrongly succeeds is caught by the
        // assertion below.
        client.LoginWithDevice("d", true, false, "r", [&](const auto& f, const BackendLoginResult&) { failure = f; });
        settle();
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->Status, c.wantStatus) << c.name;
        EXPECT_EQ(failure->Report(), c.wantReport) << c.name;
    }
    // Even the answers with status 200 must not have left the client logged in.
    EXPECT_FALSE(client.LoggedIn());
}

TEST_F(BackendServiceClientTest, NoServiceIsATransportFailure) {
    // Nothing is expected to listen on this port, so the connection fails before any HTTP answer
    // exists. That shows as status 0 and an empty code, yet the report still has a text to show.
    BackendServiceClient nowhere{http, {"http://127.0.0.1:1", 5}};
    std::optional<BackendServiceFailure> failure;
    nowhere.ExecuteCloudScript({"GetMissions", std::nullopt, false, std::nullopt}, "r",
                               [&](const auto& f, const BackendCloudResult&) { failure = f; });
    settle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Status, 0);
    EXPECT_TRUE(failure->Code.empty());
    EXPECT_FALSE(failure->Report().empty());
}

TEST_F(BackendServiceClientTest, ACallStillOpenWhenTheClientGoesIsCancelled) {
    bool answered = false;
    {
        BackendServiceClient shortLived{http, {service.Url(), 5}};
        shortLived.ExecuteCloudScript({"GetMissions", std::nullopt, false, std::nullopt}, "r",
                                      [&](const auto&, const BackendCloudResult&) { answered = true; });
        // The request is open as soon as the call returns, without a poll.
        EXPECT_EQ(http.Pending(), 1);
    }
    // Destroying the client has withdrawn its request from the shared transport.
    EXPECT_EQ(http.Pending(), 0);
    // These polls give a late answer the chance to show up. The callback must stay silent, because
    // it could otherwise run after its client is gone.
    for (int i = 0; i < 20; ++i) http.Poll();
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace brindle
