#pragma once

#include "engine/net/batch_uploader.hpp"
#include "engine/net/event_spool.hpp"
#include "engine/net/i_analytics_client.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace brindle {

/// Settings of the analytics client.
struct AnalyticsClientSettings {
    /// The file that keeps queued events (one JSON object per line).
    std::filesystem::path SpoolFile;
    /// Where events are posted in batches; empty: events are only written to the file.
    std::string Endpoint;
    /// Bound of the queue on disk, in bytes.
    size_t MaxSpoolBytes = 1 << 20;
};

/// Takes named events with a map of values. Every event is appended as one JSON line
/// {"time": unix seconds, "event": title, "values": {...}} to the spool file and, when an endpoint is set,
/// posted in batches; an event leaves the file only once the endpoint took it.
class AnalyticsClient final : public IAnalyticsClient {
public:
    AnalyticsClient(AnalyticsClientSettings settings, IHttpClient& http);

    /// Queues an event. Returns an error text, empty on success. `values` must be a JSON object (or null).
    std::string Report(const std::string& title, const nlohmann::ordered_json& values = nullptr) override;
    /// Advances uploads; call once per frame with real time in seconds.
    void Poll(double now);

    const EventSpool& Spool() const { return spool; }

private:
    EventSpool spool;
    BatchUploader uploader;
};

}  // namespace brindle
