#pragma once

#include "engine/audio/audio_clip.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace brindle {

/// Handle of one sound started on a backend; NO_VOICE when nothing was started. A handle whose sound has ended, or
/// whose channel has been given to another sound, is stale: every call ignores it.
using VoiceId = uint64_t;
inline constexpr VoiceId NO_VOICE = 0;

/// The sound device behind the audio sources: SDL_mixer on a real device, or silence. Sources keep their own play
/// position from real frame time, so timing is the same with either backend. Main thread only.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    /// Decodes a WAV or Ogg Vorbis file. name becomes the clip's name. On failure returns null and sets error.
    virtual std::shared_ptr<AudioClip> LoadClip(std::span<const uint8_t> bytes, std::string name,
                                                std::string& error) = 0;

    /// Starts a clip at offset seconds into it (loop: then repeats from its start), at volume 0..1. Returns
    /// NO_VOICE when every channel is busy (the sound is dropped).
    virtual VoiceId Play(const AudioClip& clip, bool loop, float volume, double offset) = 0;

    /// Stops a sound. Stale handles are ignored.
    virtual void Stop(VoiceId voice) = 0;

    /// Changes the volume (0..1) of a playing sound. Stale handles are ignored.
    virtual void SetVolume(VoiceId voice, float volume) = 0;

    /// Once per frame: lets the backend tidy its channels.
    virtual void Update() {}

    /// True when nothing is heard (no device).
    virtual bool IsSilent() const = 0;

    /// Short name for logs ("SDL_mixer", "silent").
    virtual std::string_view Name() const = 0;
};

}  // namespace brindle
