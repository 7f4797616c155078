/*
 * Turns a format text and a list of typed values into one string. TryFormat walks the text once,
 * copying literals and parsing each placeholder; Arg::Write then renders the chosen value, and
 * TryFormat pads it to the requested width. Number formats go through the helpers below, which
 * share one rule: a format suffix that cannot be read falls back to a default instead of failing.
 * Only the placeholder syntax or a missing value makes TryFormat give up, and Format then returns
 * its input.
 */
#include "foundation/util/composite_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace brindlemark {
namespace {

// Digits of a number format such as "N1" or "D3"; fallback when absent or unreadable.
int formatDigits(std::string_view format, int fallback) {
    // A bare letter has no digits, so "N" takes the fallback while "N1" gives 1.
    if (format.size() < 2) return fallback;
    int digits = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return fallback;
        digits = digits * 10 + (c - '0');
        // Stopping at 30 keeps the int from overflowing on a long digit run and bounds what
        // fixed() has to hold.
        if (digits > 30) return 30;
    }
    return digits;
}

std::string fixed(double value, int decimals) {
    // The largest finite double has 309 integer digits; with a sign, the point and 30 decimals
    // that makes 341 characters, so the buffer holds every result formatDigits can ask for.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string shortest(double value, bool single) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // A float is narrowed back before writing, because the shortest text depends on the type: 0.1f
    // gives "0.1", whereas its widened double would need many more digits to read back exactly.
    const auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                               : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The sign does not count towards the width: "-7" at width 3 becomes "-007". Longer numbers are
// never cut.
std::string padDigits(std::string digits, int width) {
    const bool negative = !digits.empty() && digits[0] == '-';
    std::string body = negative ? digits.substr(1) : digits;
    if (static_cast<int>(body.size()) < width) body.insert(0, width - body.size(), '0');
    return negative ? "-" + body : body;
}

}  // namespace

std::string CompositeFormat::GroupedNumber(double value, int decimals) {
    if (!std::isfinite(value)) return shortest(value, false);
    std::string text = fixed(value, decimals);
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    std::size_t end = text.find('.');
    if (end == std::string::npos) end = text.size();
    // Commas go in from right to left, so positions still to be visited do not shift: "1234567.5"
    // becomes "1234,567.5", then "1,234,567.5". Counting from start keeps a comma from landing
    // right after a minus sign, as in "-123".
    for (std::size_t i = end; i > start + 3; i -= 3) text.insert(i - 3, 1, ',');
    return text;
}

std::string CompositeFormat::Arg::Write(std::string_view format) const {
    switch (kind) {
        case Kind::Text:
            return std::string(text);
        case Kind::Boolean:
            return signedValue ? "True" : "False";
        default:
            break;
    }
    const bool whole = kind == Kind::Signed || kind == Kind::Unsigned;
    const double real = kind == Kind::Signed     ? static_cast<double>(signedValue)
                        : kind == Kind::Unsigned ? static_cast<double>(unsignedValue)
                                                 : realValue;
    // The plain form also serves as the result for unknown format letters, for "D" on a fractional
    // type and for "F" on NaN or infinity.
    const std::string plain = kind == Kind::Signed     ? std::to_string(signedValue)
                              : kind == Kind::Unsigned ? std::to_string(unsignedValue)
                                                       : shortest(realValue, kind == Kind::Single);
    if (format.empty()) return plain;
    switch (format[0]) {
        case 'N':
        case 'n':
            return GroupedNumber(real, formatDigits(format, 2));
        case 'F':
        case 'f':
            return std::isfinite(real) ? fixed(real, formatDigits(format, 2)) : plain;
        case 'D':
        case 'd':
            return whole ? padDigits(plain, formatDigits(format, 0)) : plain;
        default:
            return plain;
    }
}

std::optional<std::string> CompositeFormat::TryFormat(std::string_view format, std::span<const Arg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        const char c = format[i];
        // Outside a placeholder a closing brace is valid only when doubled.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A placeholder: index, optional ",alignment", optional ":format", closing brace.
        ++i;
        std::size_t index = 0;
        const std::size_t digitsStart = i;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checked after each digit, so a long index is rejected well before it could overflow.
            if (index > 1000000) return std::nullopt;
            ++i;
        }
        if (i == digitsStart) return std::nullopt;
        while (i < n && format[i] == ' ') ++i;
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            bool left = false;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            const std::size_t alignStart = i;
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > 100000) return std::nullopt;
                ++i;
            }
            // A comma must be followed by at least one digit, so "{0,}" and "{0,-}" do not parse.
            if (i == alignStart) return std::nullopt;
            if (left) alignment = -alignment;
            while (i < n && format[i] == ' ') ++i;
        }
        std::string_view spec;
        if (i < n && format[i] == ':') {
            const std::size_t specStart = ++i;
            while (i < n && format[i] != '}' && format[i] != '{') ++i;
            // The scan also stops at an opening brace, which the check below then rejects; a
            // format therefore cannot contain a nested placeholder.
            spec = format.substr(specStart, i - specStart);
        }
        if (i >= n || format[i] != '}') return std::nullopt;
        ++i;
        if (index >= args.size()) return std::nullopt;
        std::string value = args[index].Write(spec);
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (value.size() < width) {
            // Positive alignment pads in front and negative behind: 42 with "{0,5}" gives three
            // spaces and then 42. A value already wide enough is left whole.
            if (alignment > 0)
                value.insert(0, width - value.size(), ' ');
            else
                value.append(width - value.size(), ' ');
        }
        out += value;
    }
    return out;
}

std::string CompositeFormat::Format(std::string_view format, std::span<const Arg> args) {
    std::optional<std::string> result = TryFormat(format, args);
    return result ? std::move(*result) : std::string(format);
}

}  // namespace brindlemark
