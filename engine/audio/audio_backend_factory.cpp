/*
 * Opens the SDL audio backend and falls back to the silent one, so a missing sound device is not
 * an error for the caller.
 */
#include "engine/audio/audio_backend_factory.hpp"

#include "engine/audio/silent_audio_backend.hpp"
#include "engine/core/log.hpp"

#include <string>

namespace brindle {

std::unique_ptr<IAudioBackend> AudioBackendFactory::Create(const SdlAudioBackend::Settings& settings) {
    std::string error;
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open(settings, error);
    // Null is the sign of failure, and error then supplies the reason for the debug line.
    if (sdl == nullptr) {
        Log::Debug("Audio: no sound device (" + error + "); sounds are silent");
        return CreateSilent();
    }
    Log::Debug("Audio: " + std::to_string(sdl->Frequency()) + " Hz on " + std::to_string(sdl->Channels()) +
               " channels");
    return sdl;
}

std::unique_ptr<IAudioBackend> AudioBackendFactory::CreateSilent() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace brindle
