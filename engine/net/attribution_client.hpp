#pragma once

#include "engine/net/batch_uploader.hpp"
#include "engine/net/event_spool.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace brindle {

/// Settings of the attribution client.
struct AttributionClientSettings {
    /// The file that keeps queued events.
    std::filesystem::path SpoolFile;
    /// Where events are posted; empty: events are only written to the file.
    std::string Endpoint;
    size_t MaxSpoolBytes = 256 << 10;
};

/// Takes a developer key and named events. Events are queued on disk and posted, with the key in a request
/// header, once the client is initialised with a key. The key is never logged or written to the queue.
class AttributionClient {
public:
    AttributionClient(AttributionClientSettings settings, IHttpClient& http);

    void SetDeveloperKey(const std::string& key);
    void SetAppId(const std::string& appId);
    /// Starts the client; `callbackObject` names the scene object that receives the client's answers.
    void Init(const std::string& key, const std::string& callbackObject);
    /// Queues an event with its values (a JSON object or null). Returns an error text, empty on success.
    std::string TrackEvent(const std::string& name, const nlohmann::ordered_json& values = nullptr);
    void Poll(double now);

    bool Initialised() const { return initialised; }
    const std::string& AppId() const { return appId; }
    const std::string& CallbackObject() const { return callbackObject; }
    const EventSpool& Spool() const { return spool; }

private:
    void rebuildUploader();

    AttributionClientSettings settings;
    IHttpClient& http;
    EventSpool spool;
    std::string developerKey;
    std::string appId;
    std::string callbackObject;
    bool initialised = false;
    std::unique_ptr<BatchUploader> uploader;
};

}  // namespace brindle
