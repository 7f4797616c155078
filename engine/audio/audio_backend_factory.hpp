#pragma once

#include "engine/audio/i_audio_backend.hpp"
#include "engine/audio/sdl_audio_backend.hpp"

#include <memory>

namespace brindle {

/// Chooses the backend at start-up.
class AudioBackendFactory {
public:
    /// The SDL_mixer backend on the audio device; the silent backend when there is no device, when it cannot be
    /// opened or when SDL_AUDIODRIVER is "dummy" (headless runs, CI). Writes one debug line saying which.
    static std::unique_ptr<IAudioBackend> Create(const SdlAudioBackend::Settings& settings = {});

    /// Always the silent backend (--headless, tests).
    static std::unique_ptr<IAudioBackend> CreateSilent();
};

}  // namespace brindle
