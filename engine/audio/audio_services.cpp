/*
 * Wires backend, system and clip loader together; the backend is declared first, so it is built
 * before and destroyed after its users.
 */
#include "engine/audio/audio_services.hpp"

#include "engine/di/container.hpp"

namespace brindle {

AudioServices::AudioServices(std::unique_ptr<IAudioBackend> audioBackend, const AssetIndex& assets)
    : backend(std::move(audioBackend)), system(*backend), loader(*backend, assets) {}

void AudioServices::BindTo(Container& container) {
    container.BindInstance(system);
    container.BindInstance(loader);
}

}  // namespace brindle
