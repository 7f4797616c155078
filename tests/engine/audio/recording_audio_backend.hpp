/*
 * Lets tests see what audio code asks of its backend by appending starts, stops and volume changes
 * to public lists in call order, without producing a sound or ending one by itself.
 */
#pragma once

#include "engine/audio/i_audio_backend.hpp"

#include <utility>
#include <vector>

namespace brindle::testing {

/// A silent backend that records what it is asked to do.
class RecordingAudioBackend : public IAudioBackend {
public:
    struct Started {
        VoiceId voice;
        std::string clip;
        bool loop;
        float volume;
        double offset;
    };
    std::vector<Started> started;
    std::vector<VoiceId> stopped;
    std::vector<std::pair<VoiceId, float>> volumes;
    int updates = 0;

    // Every load fails with a message, so tests on this backend make their AudioClip objects
    // directly.
    std::shared_ptr<AudioClip> LoadClip(std::span<const uint8_t>, std::string, std::string& error) override {
        error = "a recording backend loads nothing";
        return {};
    }
    VoiceId Play(const AudioClip& clip, bool loop, float volume, double offset) override {
        started.push_back({nextVoice, clip.Name(), loop, volume, offset});
        return nextVoice++;
    }
    // The voice is not checked, so a repeated or mistaken stop shows up as an extra entry.
    void Stop(VoiceId voice) override { stopped.push_back(voice); }
    void SetVolume(VoiceId voice, float volume) override { volumes.emplace_back(voice, volume); }
    void Update() override { ++updates; }
    bool IsSilent() const override { return true; }
    std::string_view Name() const override { return "recording"; }

private:
    // Counts up and no number is reused, so a test can expect its first sound to be voice 1.
    VoiceId nextVoice = 1;
};

}  // namespace brindle::testing
