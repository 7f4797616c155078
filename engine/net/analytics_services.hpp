#pragma once

#include "engine/app/engine_system.hpp"
#include "engine/net/analytics_client.hpp"
#include "engine/net/attribution_client.hpp"
#include "engine/net/http_client.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brindle {

class Container;

/// The analytics and attribution clients of the running game with the HTTP client they post through, polled
/// once per frame (Update hook) on the main thread; the same HTTP client serves the game's other services. Events are
/// spooled in files of the data folder; an endpoint that is not set means the events are only written to the file.
class AnalyticsServices final : public EngineSystem {
public:
    /// Environment variables that name the endpoints (http:// or https:// URLs).
    static constexpr const char* ANALYTICS_URL_VARIABLE = "BRINDLEMARK_ANALYTICS_URL";
    static constexpr const char* ATTRIBUTION_URL_VARIABLE = "BRINDLEMARK_ATTRIBUTION_URL";
    /// Spool files inside the data folder.
    static constexpr const char* ANALYTICS_SPOOL = "analytics_events.jsonl";
    static constexpr const char* ATTRIBUTION_SPOOL = "attribution_events.jsonl";

    /// Reads an environment variable; none when unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    struct Settings {
        AnalyticsClientSettings Analytics;
        AttributionClientSettings Attribution;
    };

    /// Spool files in dataDir, endpoints from the environment. An endpoint that is not an http(s) URL is left out
    /// with a warning naming its variable (the value itself is not logged).
    static Settings FromEnvironment(const Environment& environment, const std::filesystem::path& dataDir);

    /// http must not be null; it is owned.
    AnalyticsServices(Settings settings, std::unique_ptr<IHttpClient> http);

    /// Binds IAnalyticsClient, AnalyticsClient and AttributionClient as instances, and the HTTP client as
    /// IHttpClient for every other service that talks HTTP (it is polled here each frame).
    void BindTo(Container& container);

    AnalyticsClient& Analytics() { return analytics; }
    AttributionClient& Attribution() { return attribution; }
    IHttpClient& Http() { return *http; }

    /// Advances the HTTP requests and the uploads.
    void Update(Scene& scene) override;
    /// The same at real time `now` in seconds.
    void Poll(double now);

private:
    std::unique_ptr<IHttpClient> http;
    AnalyticsClient analytics;
    AttributionClient attribution;
};

}  // namespace brindle
