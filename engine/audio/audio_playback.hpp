#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/i_audio_backend.hpp"

#include <memory>
#include <string>

namespace brindle {

/// The play state of one audio source: its clip, loop flag, volume and play position, and the sound it has started
/// on the backend. The position is kept here from real frame time (Advance), so it runs the same with the silent
/// backend as with a device.
///
/// - Play starts the clip from its start (also when it is already playing). Without a clip nothing plays.
/// - Once through (no loop): at the clip's end the playback stops and the position stays at the clip's length until
///   it is set, the clip changes or the clip plays again.
/// - Looping: the position wraps round to the start.
/// - Stop ends the sound and sets the position back to 0.
class AudioPlayback {
public:
    /// backend may be null (nothing is started until one is set); it must outlive the playback or be reset first.
    explicit AudioPlayback(IAudioBackend* backend = nullptr) : backend(backend) {}
    ~AudioPlayback() { Stop(); }
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    /// Changes the backend; a playing sound stops and the position goes back to 0.
    void SetBackend(IAudioBackend* newBackend);

    /// Stops what plays and takes the clip (null: none). The position goes back to 0.
    void SetClip(std::shared_ptr<AudioClip> newClip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// The clip's name, empty without a clip.
    const std::string& ClipName() const;
    /// The clip's length in seconds, 0 without a clip.
    double ClipLength() const { return clip != nullptr ? clip->Length() : 0.0; }

    /// Plays the clip from its start: once, or repeating when Loop is set.
    void Play();
    /// Stops and sets the position back to 0.
    void Stop();
    bool Playing() const { return playing; }

    /// Whether Play repeats the clip. Changing it while playing restarts the sound at the same position.
    void SetLoop(bool value);
    bool Loop() const { return loop; }

    /// Volume 0..1 (clamped), 1 by default; applies at once to a playing sound.
    void SetVolume(float value);
    float Volume() const { return volume; }

    /// Play position in seconds, 0..clip length.
    double TimePosition() const { return position; }
    /// Moves the position (clamped to 0..clip length); a playing sound continues from there. Moving a once-through
    /// sound to its end stops it.
    void SetTimePosition(double seconds);

    /// Moves a playing sound's position on by real seconds (frame time, not slowed by the time scale).
    void Advance(double realSeconds);

private:
    void startVoice();
    void stopVoice();

    IAudioBackend* backend;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playing = false;
    float volume = 1.0f;
    double position = 0.0;
    VoiceId voice = NO_VOICE;
};

}  // namespace brindle
