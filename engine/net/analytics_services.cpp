/*
 * Builds the two event clients around one owned HTTP client and drives all three from the frame
 * update. Settings come from environment variables and fixed file names in the data folder, and
 * BindTo offers the finished objects to the container.
 */
#include "engine/net/analytics_services.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"

namespace brindle {
namespace {

std::string endpoint(const AnalyticsServices::Environment& environment, const char* variable) {
    const std::optional<std::string> value = environment ? environment(variable) : std::nullopt;
    if (!value || value->empty()) return {};
    if (value->rfind("http://", 0) == 0 || value->rfind("https://", 0) == 0) return *value;
    Log::Warning(std::string(variable) + " is not an http:// or https:// URL: its events are only kept in a file");
    return {};
}

}  // namespace

AnalyticsServices::Settings AnalyticsServices::FromEnvironment(const Environment& environment,
                                                               const std::filesystem::path& dataDir) {
    Settings settings;
    settings.Analytics.SpoolFile = dataDir / ANALYTICS_SPOOL;
    settings.Analytics.Endpoint = endpoint(environment, ANALYTICS_URL_VARIABLE);
    settings.Attribution.SpoolFile = dataDir / ATTRIBUTION_SPOOL;
    settings.Attribution.Endpoint = endpoint(environment, ATTRIBUTION_URL_VARIABLE);
    return settings;
}

// The http member is declared first, so it is set before the clients take references to it, and it
// is destroyed after them.
AnalyticsServices::AnalyticsServices(Settings settings, std::unique_ptr<IHttpClient> httpClient)
    : http(std::move(httpClient)),
      analytics(std::move(settings.Analytics), *http),
      attribution(std::move(settings.Attribution), *http) {}

void AnalyticsServices::BindTo(Container& container) {
    container.BindInstance<IAnalyticsClient>(analytics);
    container.BindInstance(analytics);
    container.BindInstance(attribution);
    container.BindInstance<IHttpClient>(*http);
}

void AnalyticsServices::Update(Scene& scene) { Poll(scene.GetTime().RealTimeSinceStart()); }

// HTTP goes first, so answers delivered in this poll are handled before the clients advance their
// uploads.
void AnalyticsServices::Poll(double now) {
    http->Poll();
    analytics.Poll(now);
    attribution.Poll(now);
}

}  // namespace brindle
