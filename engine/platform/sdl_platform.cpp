/*
 * Carries out the platform calls through SDL and keeps no state of its own: the keep-awake setting
 * is SDL's screen saver switch, read back by KeepAwake.
 */
#include "engine/platform/sdl_platform.hpp"

#include "engine/core/log.hpp"

#include <SDL.h>

namespace brindle {

void SdlPlatform::SetKeepAwake(bool keepAwake) {
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool SdlPlatform::KeepAwake() const { return SDL_IsScreenSaverEnabled() == SDL_FALSE; }

bool SdlPlatform::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refusing to open an address that is not a web page");
        return false;
    }
    // Success means the address was handed over, not that the page has loaded.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("Could not open a web page: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace brindle
