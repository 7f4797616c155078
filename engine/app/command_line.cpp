/*
 * Turns the argument list into an AppConfig, or into an exit code with text for the user. The
 * engine's flags live in one table whose rows each carry a function that checks the value's text
 * and stores it; the game's extra flags store theirs unchecked as strings. Parse looks each name
 * up in both sets and stops at the first fault, while Usage prints the same two sets, so a new
 * table row is parsed and documented together.
 */
#include "engine/app/command_line.hpp"

#include <charconv>
#include <cmath>
#include <functional>

namespace brindle {
namespace {

constexpr int MAX_WINDOW_SIDE = 8192;

// A row of the flag table. `value` has two jobs: it is the placeholder in the usage text, and its
// being null tells Parse that the flag takes no value.
struct EngineFlag {
    const char* name;
    const char* value;  // nullptr: a switch
    const char* help;
    std::function<bool(AppConfig&, const std::string&)> apply;  // false: bad value
};

// Accepts the text only when the number uses all of it: "12" passes, while "12x", " 12", "+12" and
// "" fail, as does a number too large for T. "12x" still writes 12 to `out` before failing, so
// callers parse into a local and copy it after their checks.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Built on the first call and kept for the rest of the run, so references to its rows stay valid
// while Parse holds them.
const std::vector<EngineFlag>& engineFlags() {
    static const std::vector<EngineFlag> flags = {
        {"headless", nullptr, "run without a window, even when there is a display",
         [](AppConfig& c, const std::string&) { return c.Headless = true; }},
        {"frames", "N", "stop after N frames and exit",
         [](AppConfig& c, const std::string& v) {
             int n = 0;
             if (!parseNumber(v, n) || n < 0) return false;
             c.Frames = n;
             return true;
         }},
        {"fixed-dt", "S", "advance every frame by S seconds instead of the wall clock (headless default 1/60)",
         [](AppConfig& c, const std::string& v) {
             float s = 0.0f;
             // from_chars reads "inf" and "nan" as numbers, and NaN would slip through the range
             // comparisons, hence the isfinite test. The range is above 0, up to and including 10.
             if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0.0f || s > 10.0f) return false;
             c.FixedDt = s;
             return true;
         }},
        {"seed", "N", "seed the random generator",
         [](AppConfig& c, const std::string& v) {
             uint64_t n = 0;
             // Being unsigned, the seed has no sign: "-1" is refused rather than wrapped round.
             if (!parseNumber(v, n)) return false;
             c.Seed = n;
             return true;
         }},
        {"data-dir", "DIR", "keep preferences and the device id in DIR",
         [](AppConfig& c, const std::string& v) {
             c.DataDir = v;
             return !v.empty();
         }},
        {"assets-dir", "DIR", "read the built-in resources from DIR",
         [](AppConfig& c, const std::string& v) {
             c.AssetsDir = v;
             return !v.empty();
         }},
        {"screenshot", "FILE", "write the last frame as a PNG to FILE",
         [](AppConfig& c, const std::string& v) {
             c.Screenshot = v;
             return !v.empty();
         }},
        {"window-size", "WxH", "open the window (or draw headless) at W x H pixels instead of 1920x1080",
         [](AppConfig& c, const std::string& v) {
             // Splits at the first lower-case 'x': "1280x720" gives 1280 and 720, while
             // "1280x720x2" leaves "720x2" for the height and fails.
             const auto x = v.find('x');
             if (x == std::string::npos) return false;
             int width = 0;
             int height = 0;
             if (!parseNumber(v.substr(0, x), width) || !parseNumber(v.substr(x + 1), height)) return false;
             // Beyond this a software frame alone would take gigabytes.
             if (width < 1 || height < 1 || width > MAX_WINDOW_SIDE || height > MAX_WINDOW_SIDE) return false;
             c.WindowSize = {width, height};
             return true;
         }},
    };
    return flags;
}

// Pads the left part to 24 columns so that the help texts line up: "  --frames N" is 12 characters
// and gets 12 spaces. A longer left part gets two spaces instead. Both null and empty `value` mean
// a switch, since engine flags use the former and extra flags the latter.
std::string usageLine(const std::string& name, const char* value, const std::string& help) {
    std::string left = "  --" + name + (value != nullptr && *value != '\0' ? std::string(" ") + value : "");
    if (left.size() < 24)
        left.resize(24, ' ');
    else
        left += "  ";
    return left + help + "\n";
}

}  // namespace

CommandLine::CommandLine(std::vector<Flag> extraFlags) : extra(std::move(extraFlags)) {}

std::string CommandLine::Usage() const {
    std::string text = "Usage: brindlemark [options]\n\nOptions:\n";
    for (const EngineFlag& flag : engineFlags()) text += usageLine(flag.name, flag.value, flag.help);
    for (const Flag& flag : extra) text += usageLine(flag.Name, flag.Value.c_str(), flag.Help);
    text += usageLine("help", nullptr, "show this text and exit");
    text += "\nWithout a display the game runs headless.\n";
    return text;
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) const {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

// Works from left to right on one Result, so a repeated flag keeps its last value: "--frames 5
// --frames 9" gives 9.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) const {
    Result result;
    auto fail = [this, &result](const std::string& fault) {
        result.ExitCode = 2;
        result.Message = "brindlemark: " + fault + "\n\n" + Usage();
        return result;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--") || argument.size() == 2) return fail("unexpected argument '" + argument + "'");
        std::string name = argument.substr(2);
        std::optional<std::string> inlineValue;
        // Only the first '=' separates, so "--data-dir=a=b" has the value "a=b". The value is
        // copied out before the name is cut short.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "help") {
            result.ExitCode = 0;
            result.Message = Usage();
            return result;
        }

        bool takesValue = false;
        std::function<bool(const std::string&)> apply;
        for (const EngineFlag& flag : engineFlags()) {
            if (name == flag.name) {
                takesValue = flag.value != nullptr;
                apply = [&flag, &result](const std::string& v) { return flag.apply(result.Config, v); };
            }
        }
        // Searched after the engine's table, so an extra flag with an engine flag's name replaces
        // it.
        for (const Flag& flag : extra) {
            if (name == flag.Name) {
                takesValue = !flag.Value.empty();
                apply = [&flag, &result](const std::string& v) {
                    result.Config.Extra[flag.Name] = v;
                    return true;
                };
            }
        }
        if (!apply) return fail("unknown option '--" + name + "'");

        // What a switch passes to its function; an extra switch therefore appears in
        // AppConfig::Extra as "true".
        std::string value = "true";
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken as it stands, even with leading dashes, so "--frames
                // -1" is reported as a bad value. Advancing `i` keeps it from being read as a
                // flag.
                value = arguments[++i];
            } else {
                return fail("option '--" + name + "' needs a value");
            }
        } else if (inlineValue) {
            return fail("option '--" + name + "' takes no value");
        }
        if (!apply(value)) return fail("bad value '" + value + "' for '--" + name + "'");
    }
    return result;
}

}  // namespace brindle
