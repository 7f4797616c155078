#pragma once

#include "engine/audio/i_audio_backend.hpp"

#include <memory>
#include <string>

namespace brindle {

/// Sound through SDL_mixer: clips are decoded once into the device's format and played as chunks on a fixed set of
/// mixer channels, music too (a looping chunk repeats without a gap). One backend at a time; main thread only.
class SdlAudioBackend : public IAudioBackend {
public:
    /// How the device is opened.
    struct Settings {
        /// Output rate in Hz.
        int Frequency = 44100;
        /// Mixer channels, that is, sounds heard at once (at least 16).
        int Channels = 32;
        /// Device buffer in sample frames: smaller is quicker to react, larger is safer against drop-outs.
        int BufferFrames = 1024;
        /// Accept SDL's "dummy" driver, which plays into nothing in real time (tests of this backend only). By
        /// default SDL_AUDIODRIVER=dummy or disk means "no device".
        bool AcceptDummyDriver = false;
    };

    /// Opens the audio device. Returns null and sets error when there is none or it cannot be opened.
    static std::unique_ptr<SdlAudioBackend> Open(const Settings& settings, std::string& error);

    /// Stops every sound and closes the device. Clips may outlive the backend; they are then only data.
    ~SdlAudioBackend() override;

    std::shared_ptr<AudioClip> LoadClip(std::span<const uint8_t> bytes, std::string name, std::string& error) override;
    VoiceId Play(const AudioClip& clip, bool loop, float volume, double offset) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Update() override;
    bool IsSilent() const override { return false; }
    std::string_view Name() const override { return "SDL_mixer"; }

    /// Number of mixer channels.
    int Channels() const;
    /// Output rate in Hz.
    int Frequency() const;

    struct Mixer;

private:
    explicit SdlAudioBackend(std::shared_ptr<Mixer> mixer) : mixer(std::move(mixer)) {}

    std::shared_ptr<Mixer> mixer;
};

}  // namespace brindle
