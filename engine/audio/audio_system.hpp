#pragma once

#include "engine/app/engine_system.hpp"
#include "engine/audio/i_audio_backend.hpp"

#include <cstddef>
#include <vector>

namespace brindle {

class AudioSource;

/// Drives the audio sources of a scene: in the frame's Update hook it moves every playing source on by the frame's
/// unscaled (real) time and lets the backend tidy its channels. Bind it in the container so that sources find it
/// (`container.BindInstance(audioSystem)`), and add it to the scene (`scene.AddSystem(audioSystem)`).
class AudioSystem final : public EngineSystem {
public:
    /// backend must outlive the system.
    explicit AudioSystem(IAudioBackend& backend) : backend(backend) {}
    /// Stops every source still attached and lets go of it.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    IAudioBackend& Backend() const { return backend; }

    void Update(Scene& scene) override;

    /// Moves every attached source on by realSeconds (what Update does with the frame's unscaled time).
    void Advance(double realSeconds);

    /// Sources attached now (enabled ones on active objects).
    std::size_t SourceCount() const { return sources.size(); }

private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);

    IAudioBackend& backend;
    std::vector<AudioSource*> sources;
};

}  // namespace brindle
