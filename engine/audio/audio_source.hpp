#pragma once

#include "engine/audio/audio_playback.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <string>

namespace brindle {

class AudioSystem;

/// A scene component that plays one clip at a time, once or looping, at its own volume. It plays through an
/// AudioSystem, which moves its play position on by real frame time in the frame's Update hook (so the position runs
/// on while game time is stopped, and the same with or without a sound device).
///
/// The system comes from the constructor, SetSystem, or Inject (the container's AudioSystem binding); without one
/// nothing plays. Only an enabled source on an active object plays: disabling it (or its object) stops it.
/// Play rules are AudioPlayback's: Play starts from the start; a once-through clip stops at its end with the
/// position left at the clip's length; Stop rewinds to 0; setting a clip (or none) stops what plays.
class AudioSource : public Component, public IInjectable {
public:
    /// system may be null (see above); it must outlive the source or be destroyed first (it then lets go of it).
    explicit AudioSource(AudioSystem* system = nullptr) : system(system) {}
    ~AudioSource() override;

    /// Takes the container's AudioSystem when one is bound (and no system was given).
    void Inject(Container& container) override;
    /// Moves the source to another system (null: none); what plays stops.
    void SetSystem(AudioSystem* newSystem);
    AudioSystem* System() const { return system; }

    /// Stops what plays and takes the clip; null (a clip that failed to load) leaves the source without one, so it
    /// plays nothing rather than an earlier clip.
    void SetClip(std::shared_ptr<AudioClip> clip) { playback.SetClip(std::move(clip)); }
    const std::shared_ptr<AudioClip>& Clip() const { return playback.Clip(); }
    /// The clip's name ("bow_2"), empty without a clip.
    const std::string& ClipName() const { return playback.ClipName(); }
    /// The clip's length in seconds, 0 without a clip.
    double ClipLength() const { return playback.ClipLength(); }

    /// Plays the clip from its start. Nothing happens without a clip, without a system or on a source that is not
    /// active and enabled.
    void Play();
    /// Stops and rewinds to 0.
    void Stop() { playback.Stop(); }
    bool IsPlaying() const { return playback.Playing(); }

    /// Whether the clip repeats (default false).
    void SetLoop(bool loop) { playback.SetLoop(loop); }
    bool Loop() const { return playback.Loop(); }

    /// Volume 0..1 (clamped; default 1); a playing sound follows at once.
    void SetVolume(float volume) { playback.SetVolume(volume); }
    float Volume() const { return playback.Volume(); }

    /// Play position in real-time seconds, 0..clip length.
    double TimePosition() const { return playback.TimePosition(); }
    /// Moves the position (clamped); a playing sound continues from there.
    void SetTimePosition(double seconds) { playback.SetTimePosition(seconds); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    void attach();
    void detach();

    AudioSystem* system;
    bool registered = false;
    AudioPlayback playback;
};

}  // namespace brindle
