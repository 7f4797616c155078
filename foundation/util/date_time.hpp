#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace brindlemark {

struct JsonPath;

/// A moment in time. JSON form: ISO 8601 text, "2026-12-27T11:26:01Z"; reading also takes fractions of a second
/// and "+HH:MM" offsets, and a text without an offset as UTC.
struct DateTime {
    std::chrono::system_clock::time_point Value{};

    static DateTime Now() { return {std::chrono::system_clock::now()}; }
    /// None for a text that is not an ISO 8601 date-time.
    static std::optional<DateTime> Parse(std::string_view text);
    /// UTC, whole seconds, "Z".
    std::string ToString() const;

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;
};

void ReadJson(const nlohmann::ordered_json& json, DateTime& out, const JsonPath* path);
nlohmann::ordered_json WriteJson(const DateTime& value);

}  // namespace brindlemark
