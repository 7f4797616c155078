/*
 * Stamps each reported event with wall-clock seconds and appends it to the spool as one JSON line.
 * Report never touches the uploader, which shares the spool and advances from Poll.
 */
#include "engine/net/analytics_client.hpp"

#include <chrono>

namespace brindle {
namespace {

BatchUploaderSettings uploaderSettings(const AnalyticsClientSettings& settings) {
    BatchUploaderSettings out;
    out.Endpoint = settings.Endpoint;
    return out;
}

}  // namespace

// The spool is declared before the uploader, so it already exists when the uploader receives it.
AnalyticsClient::AnalyticsClient(AnalyticsClientSettings settings, IHttpClient& http)
    : spool(settings.SpoolFile, settings.MaxSpoolBytes), uploader(spool, http, uploaderSettings(settings)) {}

std::string AnalyticsClient::Report(const std::string& title, const nlohmann::ordered_json& values) {
    if (title.empty()) return "event without a title";
    if (!values.is_null() && !values.is_object()) return "event values are not a map";
    nlohmann::ordered_json line;
    line["time"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    line["event"] = title;
    // Null becomes an empty object, so every line carries a map: no values gives "values":{}.
    line["values"] = values.is_null() ? nlohmann::ordered_json::object() : values;
    if (!spool.Append(line.dump())) return "cannot write " + spool.Path().filename().string();
    return {};
}

void AnalyticsClient::Poll(double now) { uploader.Poll(now); }

}  // namespace brindle
