#pragma once

#include "engine/app/app_config.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// Reads the game's command line: the engine's flags and any flags the game adds. A value follows its flag as the
/// next argument or after '=' ("--frames 120", "--frames=120").
class CommandLine {
public:
    /// A flag that the game adds; its value lands in AppConfig::Extra under `Name`.
    struct Flag {
        /// Name without the dashes ("debug-mode").
        std::string Name;
        /// Name of the value in the usage text ("N"); empty for a switch without value.
        std::string Value;
        /// One line of help.
        std::string Help;
    };

    /// What parsing gave.
    struct Result {
        AppConfig Config;
        /// Set when the program should stop at once with this code: 0 after --help, 2 after a bad command line.
        std::optional<int> ExitCode;
        /// Text for the user: the usage (--help, for standard output) or the fault and the usage (standard error).
        std::string Message;
    };

    explicit CommandLine(std::vector<Flag> extraFlags = {});

    /// Parses the arguments after the program name.
    Result Parse(const std::vector<std::string>& arguments) const;
    Result Parse(int argc, const char* const* argv) const;

    /// The usage text.
    std::string Usage() const;

private:
    std::vector<Flag> extra;
};

}  // namespace brindle
