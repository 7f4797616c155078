#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

/// How much a JSON text may hold.
struct JsonLimits {
    /// The nesting depth that no real data comes near.
    static constexpr int MAX_DEPTH = 256;

    /// Largest text in bytes; 0 for no limit (the caller has bounded the text itself).
    std::size_t MaxBytes = 0;
    /// Deepest nesting of arrays and objects (the top value is at depth 1).
    int MaxDepth = MAX_DEPTH;
};

/// Why a JSON text was refused and where.
struct JsonFault {
    /// Byte offset (from 0) of the character where the fault was noticed.
    std::size_t Offset = 0;
    /// Line and column (both from 1) of that character.
    std::size_t Line = 1;
    std::size_t Column = 1;
    /// What is wrong ("number out of range: 1e999"), without the place.
    std::string Detail;

    /// "line 3, column 7".
    std::string Where() const;
};

/// Parses JSON text that may be broken or hostile (data files, preferences, backend answers) without ever throwing
/// or running out of stack: syntax faults, numbers outside the range of a double, nesting past a depth limit and
/// texts past a size limit all come back as a JsonFault with its place in the text. Objects are built in time linear in
/// their number of keys, also when their key order is kept; a repeated key keeps its first place and its last
/// value. Stateless; any thread.
class JsonParser {
public:
    /// The value with keys in text order, or none with `fault` filled.
    static std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, JsonFault& fault,
                                                              const JsonLimits& limits = {});
    /// The value with keys sorted, or none with `fault` filled.
    static std::optional<nlohmann::json> Parse(std::string_view text, JsonFault& fault, const JsonLimits& limits = {});

    /// True when a number read from JSON keeps its size as a float (no overflow to infinity).
    static bool FitsFloat(double value);

    /// "16 MiB", "512 bytes": for messages about size limits.
    static std::string SizeText(std::size_t bytes);
};

}  // namespace brindle
