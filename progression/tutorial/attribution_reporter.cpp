/*
 * Passes event names to the client and turns a non-empty answer into a warning, so callers get no
 * failure back.
 */
#include "progression/tutorial/attribution_reporter.hpp"

#include "engine/core/log.hpp"
#include "engine/net/attribution_client.hpp"

namespace brindlemark {

void AttributionReporter::TrackEvent(const std::string& name) {
    if (!client) return;
    const std::string error = client->TrackEvent(name);
    if (!error.empty()) brindle::Log::Warning("Attribution event '" + name + "' not queued: " + error);
}

}  // namespace brindlemark
