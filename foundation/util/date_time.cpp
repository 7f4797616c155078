/*
 * Converts moments between ISO 8601 text and a UTC time point, and connects that to JSON. Parse
 * checks the fixed-position date and time first, then an optional fraction, then an optional zone,
 * and accepts the text only if nothing is left over. ToString writes whole seconds, so a fraction
 * that was read is not written back.
 */
#include "foundation/util/date_time.hpp"

#include "foundation/models/model_json.hpp"

#include <cstdio>

namespace brindlemark {
namespace {

// On failure out may hold a partial number, so callers must discard it.
bool digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int year, month, day, hour, minute, second;
    // The length test precedes the direct indexing, which reads up to position 16.
    if (!digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != ' ') ||
        !digits(text, 11, 2, hour) || text[13] != ':' || !digits(text, 14, 2, minute) || text[16] != ':' ||
        !digits(text, 17, 2, second))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // ok() rejects dates such as 30 February. Second 60 is let through and carries over in the sum
    // below, so 23:59:60 becomes midnight of the next day.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    size_t at = 19;
    nanoseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        // The first decimal is worth 100,000,000 ns, so ".25" adds 200,000,000 and 50,000,000.
        // After nine digits the scale is 0 and further digits add nothing.
        long long scale = 100000000;
        const size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            fraction += nanoseconds((text[at] - '0') * scale);
            scale /= 10;
            ++at;
        }
        if (at == start) return std::nullopt;
    }
    minutes offset{0};
    if (at < text.size()) {
        if (text[at] == 'Z' && at + 1 == text.size()) {
            ++at;
        } else if ((text[at] == '+' || text[at] == '-') && text.size() == at + 6 && text[at + 3] == ':') {
            int oh, om;
            if (!digits(text, at + 1, 2, oh) || !digits(text, at + 4, 2, om)) return std::nullopt;
            offset = minutes(oh * 60 + om) * (text[at] == '-' ? -1 : 1);
            at += 6;
        } else {
            return std::nullopt;
        }
    }
    // The offset is subtracted to reach UTC: 12:00+02:00 is 10:00Z.
    const sys_seconds whole = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) - offset;
    return DateTime{time_point_cast<system_clock::duration>(whole + fraction)};
}

std::string DateTime::ToString() const {
    using namespace std::chrono;
    // floor, unlike a cast, rounds down before 1970 too, which keeps the time of day non-negative.
    const auto secs = floor<seconds>(Value);
    const auto days = floor<std::chrono::days>(secs);
    const year_month_day date{days};
    const hh_mm_ss time{secs - days};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

void ReadJson(const nlohmann::ordered_json& json, DateTime& out, const JsonPath* path) {
    // JSON null leaves out at the value it already had.
    if (json.is_null()) return;
    if (!json.is_string()) ThrowJsonError(path, "expected a date-time text");
    const auto parsed = DateTime::Parse(json.get_ref<const std::string&>());
    // ThrowJsonError must not return here, since the next statement dereferences parsed.
    if (!parsed) ThrowJsonError(path, "'" + json.get<std::string>() + "' is not a date-time");
    out = *parsed;
}

nlohmann::ordered_json WriteJson(const DateTime& value) { return value.ToString(); }

}  // namespace brindlemark
