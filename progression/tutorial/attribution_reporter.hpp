#pragma once

#include "progression/tutorial/i_attribution_reporter.hpp"

#include <string>

namespace brindle {
class AttributionClient;
}

namespace brindlemark {

/// Attribution reports through the engine's client; without a client (none bound) every report is dropped.
class AttributionReporter : public IAttributionReporter {
public:
    /// `client` may be null; when given it must outlive the reporter.
    explicit AttributionReporter(brindle::AttributionClient* client) : client(client) {}

    /// Queues the event; a refusal by the client is a warning naming the event.
    void TrackEvent(const std::string& name) override;

private:
    brindle::AttributionClient* client;
};

}  // namespace brindlemark
