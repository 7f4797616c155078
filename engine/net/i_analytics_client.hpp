#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace brindle {

/// An outside analytics service: takes a named event with an optional map of values.
class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;
    /// Reports an event; `values` is a JSON object or null. Returns an error text, empty on success.
    virtual std::string Report(const std::string& title, const nlohmann::ordered_json& values = nullptr) = 0;
};

}  // namespace brindle
