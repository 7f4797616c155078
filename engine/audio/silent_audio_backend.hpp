#pragma once

#include "engine/audio/i_audio_backend.hpp"

namespace brindle {

/// The backend when there is no audio device (headless runs, tests, SDL_AUDIODRIVER=dummy). Clips are read only far
/// enough to know their length; every sound "plays" on an unlimited set of channels and is not heard.
class SilentAudioBackend : public IAudioBackend {
public:
    std::shared_ptr<AudioClip> LoadClip(std::span<const uint8_t> bytes, std::string name, std::string& error) override;
    VoiceId Play(const AudioClip& clip, bool loop, float volume, double offset) override;
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    bool IsSilent() const override { return true; }
    std::string_view Name() const override { return "silent"; }

private:
    VoiceId nextVoice = 1;
};

}  // namespace brindle
