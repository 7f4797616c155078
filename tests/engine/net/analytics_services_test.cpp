/*
 * Checks how AnalyticsServices builds its settings from environment variables, and how the
 * finished object ties the two clients to one HTTP client and a container. No network is used: a
 * recording client notes the URLs and answers with 200 when polled. The second test follows one
 * event from the container through the spool and the post until the queue is empty.
 */
#include "engine/net/analytics_services.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace brindle {
namespace {

// Records the requests and answers each with 200 at the next poll.
class RecordingHttpClient final : public IHttpClient {
public:
    // The id is the number of open requests, so it is never 0 but starts again at 1 after a poll.
    // Cancel does not look at it.
    RequestId Send(HttpRequest request, Callback callback) override {
        urls.push_back(request.Url);
        open.push_back(std::move(callback));
        return open.size();
    }
    void Poll() override {
        // The callbacks are moved out before they run, because one of them may call Send and grow
        // the open list during the loop. Such a request is answered by the following poll.
        auto due = std::move(open);
        open.clear();
        HttpResponse ok;
        ok.Status = 200;
        for (auto& callback : due) callback(ok);
    }
    int Pending() const override { return static_cast<int>(open.size()); }
    bool Cancel(RequestId) override { return false; }

    std::vector<std::string> urls;
    std::vector<Callback> open;
};

TEST(AnalyticsServicesTest, EndpointsComeFromTheEnvironmentAndOnlyWebUrlsCount) {
    // An unset and an empty variable both mean no endpoint and pass quietly; a value that is no
    // web URL also gives no endpoint, but with a warning.
    struct Case {
        std::optional<std::string> value;
        std::string endpoint;
        bool warned;
    } cases[] = {
        {std::nullopt, "", false},
        {"", "", false},
        {"https://events.example/v1", "https://events.example/v1", false},
        {"http://127.0.0.1:9000/e", "http://127.0.0.1:9000/e", false},
        {"file:///etc/passwd", "", true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto environment = [&c](const char* name) -> std::optional<std::string> {
            // Every other variable reads as unset, which is why the attribution endpoint stays
            // empty in all rows.
            return std::string(name) == AnalyticsServices::ANALYTICS_URL_VARIABLE ? c.value : std::nullopt;
        };
        const auto settings = AnalyticsServices::FromEnvironment(environment, "/data");
        EXPECT_EQ(settings.Analytics.Endpoint, c.endpoint);
        EXPECT_EQ(settings.Attribution.Endpoint, "");
        EXPECT_EQ(settings.Analytics.SpoolFile, std::filesystem::path("/data") / AnalyticsServices::ANALYTICS_SPOOL);
        EXPECT_EQ(settings.Attribution.SpoolFile,
                  std::filesystem::path("/data") / AnalyticsServices::ATTRIBUTION_SPOOL);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "BRINDLEMARK_ANALYTICS_URL is not an http"), c.warned);
        // The warning names the variable but must not repeat its value in the log.
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "passwd"));
    }
}

TEST(AnalyticsServicesTest, ReportsAreSpooledPostedOnPollAndReachableThroughTheContainer) {
    testing::TempDir dir;
    auto settings = AnalyticsServices::FromEnvironment({}, dir.Path());
    settings.Analytics.Endpoint = "http://127.0.0.1:1/events";
    auto http = std::make_unique<RecordingHttpClient>();
    // Taken before the pointer is moved away; it stays valid as long as the services own the
    // client.
    RecordingHttpClient& recorder = *http;
    AnalyticsServices services(settings, std::move(http));

    Container container;
    services.BindTo(container);
    // Comparing addresses proves that the container hands out the services' own objects and not
    // copies. The cast makes both sides the same pointer type.
    EXPECT_EQ(&container.Resolve<IAnalyticsClient>(), static_cast<IAnalyticsClient*>(&services.Analytics()));
    EXPECT_EQ(&container.Resolve<AttributionClient>(), &services.Attribution());
    EXPECT_EQ(&container.Resolve<IHttpClient>(), &services.Http()) << "one polled client for every service";

    EXPECT_EQ(container.Resolve<IAnalyticsClient>().Report("Login"), "");
    EXPECT_EQ(services.Analytics().Spool().Size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / AnalyticsServices::ANALYTICS_SPOOL));

    // The batch is posted and its answer delivered within these two polls. A single recorded URL
    // shows that it was not posted twice.
    services.Poll(10.0);
    services.Poll(10.1);
    EXPECT_EQ(recorder.urls, std::vector<std::string>{"http://127.0.0.1:1/events"});
    EXPECT_EQ(services.Analytics().Spool().Size(), 0u);
}

}  // namespace
}  // namespace brindle
