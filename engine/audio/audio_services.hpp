#pragma once

#include "engine/app/engine_system.hpp"
#include "engine/audio/audio_clip_loader.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/i_audio_backend.hpp"

#include <memory>

namespace brindle {

class AssetIndex;
class Container;

/// The sound of the running game in one system: the backend (a device or silence), the AudioSystem that drives
/// the sources, and the clip loader over the assets. Add it to the application and bind it, so that sources and
/// the game's sound code find the AudioSystem and the AudioClipLoader in the container.
class AudioServices final : public EngineSystem {
public:
    /// backend must not be null; it is owned. assets must outlive the services.
    AudioServices(std::unique_ptr<IAudioBackend> backend, const AssetIndex& assets);

    /// Binds AudioSystem and AudioClipLoader as instances.
    void BindTo(Container& container);

    AudioSystem& System() { return system; }
    AudioClipLoader& Loader() { return loader; }

    void Update(Scene& scene) override { system.Update(scene); }

private:
    std::unique_ptr<IAudioBackend> backend;
    AudioSystem system;
    AudioClipLoader loader;
};

}  // namespace brindle
