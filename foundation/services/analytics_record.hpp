#pragma once

#include "foundation/models/model_json.hpp"

#include <string>

namespace brindlemark {

/// One queued analytics event.
struct AnalyticsRecord {
    std::string Title;
    /// The event's values, a JSON object in the order they were added.
    Json Dict = Json::object();
};

}  // namespace brindlemark
