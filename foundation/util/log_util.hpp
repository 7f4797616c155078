#pragma once

#include "engine/core/log.hpp"
#include "foundation/util/composite_format.hpp"

#include <string_view>

namespace brindlemark {

/// The game's front to the engine log: composite formatting ("{0}" placeholders, see CompositeFormat), no tag or
/// prefix added. A format text that does not parse is written as it is. Never pass secrets (keys, tokens, the
/// device id) as values.
class LogUtil {
public:
    /// Writes at the information (debug) level.
    template <class... A>
    static void Debug(std::string_view format, const A&... values) {
        write(brindle::LogLevel::Debug, format, {CompositeFormat::Arg(values)...});
    }
    /// Writes at the warning level.
    template <class... A>
    static void Warning(std::string_view format, const A&... values) {
        write(brindle::LogLevel::Warning, format, {CompositeFormat::Arg(values)...});
    }
    /// Writes at the error level.
    template <class... A>
    static void Error(std::string_view format, const A&... values) {
        write(brindle::LogLevel::Error, format, {CompositeFormat::Arg(values)...});
    }

private:
    static void write(brindle::LogLevel level, std::string_view format,
                      std::initializer_list<CompositeFormat::Arg> values);
};

}  // namespace brindlemark
