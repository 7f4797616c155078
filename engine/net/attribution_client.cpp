/*
 * Queues events on disk from construction on, while uploading waits for Init, which creates the
 * uploader. The key lives in the uploader's headers, so a new key means a new uploader over the
 * same spool.
 */
#include "engine/net/attribution_client.hpp"

#include <chrono>

namespace brindle {

// The spool reads the settings member, not the parameter, which has been moved from by then.
AttributionClient::AttributionClient(AttributionClientSettings settings_, IHttpClient& http_)
    : settings(std::move(settings_)), http(http_), spool(settings.SpoolFile, settings.MaxSpoolBytes) {}

// Before Init the key is only stored; afterwards the uploader must be replaced to send it.
void AttributionClient::SetDeveloperKey(const std::string& key) {
    developerKey = key;
    if (initialised) rebuildUploader();
}

// The id is copied into each line as it is tracked, so events already queued keep the old one.
void AttributionClient::SetAppId(const std::string& appId_) { appId = appId_; }

void AttributionClient::Init(const std::string& key, const std::string& callbackObject_) {
    developerKey = key;
    callbackObject = callbackObject_;
    initialised = true;
    rebuildUploader();
}

std::string AttributionClient::TrackEvent(const std::string& name, const nlohmann::ordered_json& values) {
    if (name.empty()) return "event without a name";
    if (!values.is_null() && !values.is_object()) return "event values are not a map";
    nlohmann::ordered_json line;
    line["time"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    line["app"] = appId;
    line["event"] = name;
    line["values"] = values.is_null() ? nlohmann::ordered_json::object() : values;
    if (!spool.Append(line.dump())) return "cannot write " + spool.Path().filename().string();
    return {};
}

void AttributionClient::Poll(double now) {
    // There is no uploader until Init has run.
    if (uploader) uploader->Poll(now);
}

void AttributionClient::rebuildUploader() {
    BatchUploaderSettings upload;
    // Without a key the service would refuse every post: keep the events on disk instead.
    if (!developerKey.empty()) upload.Endpoint = settings.Endpoint;
    upload.Headers.push_back("X-Developer-Key: " + developerKey);
    uploader = std::make_unique<BatchUploader>(spool, http, std::move(upload));
}

}  // namespace brindle
