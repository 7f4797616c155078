/*
 * The public level templates all end here, where the text is formatted before it goes to the
 * engine log.
 */
#include "foundation/util/log_util.hpp"

namespace brindlemark {

void LogUtil::write(brindle::LogLevel level, std::string_view format,
                    std::initializer_list<CompositeFormat::Arg> values) {
    brindle::Log::Write(level, CompositeFormat::Format(format, values));
}

}  // namespace brindlemark
