#pragma once

#include <string_view>

namespace brindle {

/// Facts about this build of the game.
class AppInfo {
public:
    /// The application version ("0.1.0"), from the build.
    static constexpr std::string_view Version() { return BRINDLEMARK_VERSION; }
};

}  // namespace brindle
