/*
 * Ties a source's playback to an audio system while the component is enabled. The registered flag
 * pairs attach with detach, so a second attach does not list the source twice.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"

namespace brindle {

AudioSource::~AudioSource() { detach(); }

void AudioSource::Inject(Container& container) {
    if (system == nullptr) SetSystem(container.TryResolve<AudioSystem>());
}

void AudioSource::SetSystem(AudioSystem* newSystem) {
    if (newSystem == system) return;
    // Detaching needs the old system pointer, so it comes before the assignment.
    detach();
    system = newSystem;
    if (IsActiveAndEnabled()) attach();
}

void AudioSource::Play() {
    if (!registered) {
        if (system == nullptr) {
            Log::Warning("AudioSource on " + GetGameObject().Name() + ": no audio system, nothing plays");
        }
        return;
    }
    playback.Play();
}

void AudioSource::OnEnable() { attach(); }

void AudioSource::OnDisable() { detach(); }

void AudioSource::attach() {
    if (registered || system == nullptr) return;
    system->add(*this);
    playback.SetBackend(&system->Backend());
    registered = true;
}

void AudioSource::detach() {
    // Runs for an unregistered source too, so a position set in the meantime is rewound.
    playback.Stop();
    if (!registered) return;
    playback.SetBackend(nullptr);
    system->remove(*this);
    registered = false;
}

}  // namespace brindle
