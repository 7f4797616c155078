#include "engine/audio/audio_system.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene.hpp"

#include <algorithm>

namespace brindle {

AudioSystem::~AudioSystem() {
    // A copy: each detach removes its source from the list.
    const std::vector<AudioSource*> attached = sources;
    for (AudioSource* source : attached) source->SetSystem(nullptr);
}

void AudioSystem::Update(Scene& scene) { Advance(scene.GetTime().UnscaledDeltaTime()); }

void AudioSystem::Advance(double realSeconds) {
    // Advancing calls nothing outside the playback, so the list cannot change under the loop.
    for (AudioSource* source : sources) source->playback.Advance(realSeconds);
    backend.Update();
}

void AudioSystem::add(AudioSource& source) { sources.push_back(&source); }

void AudioSystem::remove(AudioSource& source) {
    sources.erase(std::remove(sources.begin(), sources.end(), &source), sources.end());
}

}  // namespace brindle
