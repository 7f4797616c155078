#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brindlemark {

/// Tags of UI buttons: a prefix, a vertical bar and an id ("defender_key|3f2a..."). Screens act only on tags
/// whose prefix is theirs.
class EventIdHelper {
public:
    static constexpr char DIVIDER = '|';

    /// prefix + "|" + id.
    static std::string WrapId(std::string_view prefix, std::string_view id);
    /// prefix + "|" + id in plain decimal.
    static std::string WrapId(std::string_view prefix, int id);
    /// The piece after the first bar when the tag has at least two pieces and the first equals prefix exactly;
    /// otherwise none. "a|b|c" gives "b".
    static std::optional<std::string> DewrapId(std::string_view prefix, std::string_view tag);
    /// The piece after the first bar when there is one; otherwise none.
    static std::optional<std::string> DewrapId(std::string_view tag);
};

}  // namespace brindlemark
