/*
 * Stands in for a device: addresses that pass the shared check are recorded, others refused with a
 * warning.
 */
#include "engine/platform/null_platform.hpp"

#include "engine/core/log.hpp"

namespace brindle {

bool NullPlatform::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refusing to open an address that is not a web page");
        return false;
    }
    opened.push_back(url);
    return true;
}

}  // namespace brindle
