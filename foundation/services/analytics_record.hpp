#pragma once

#include <string>

#include "foundation/models/model_json.hpp"

namespace brindlemark {

/// One queued analytics event.
struct AnalyticsRecord {
    std::string Title;
    /// The event's values, a JSON object in the order they were added.
    Json Dict = Json::object();
};

}  // namespace brindlemark
