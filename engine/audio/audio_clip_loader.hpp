#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/i_audio_backend.hpp"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace brindle {

class AssetIndex;

/// Loads clips by resource name ("Sound/NextWave", "Sound/Music/Music_Tavern") from the asset index, preferring a
/// .wav file over an .ogg file of the same name. Names come from data, so only indexed files can be reached. Keeps
/// no cache: callers that play a clip often keep it.
class AudioClipLoader {
public:
    /// Both must outlive the loader.
    AudioClipLoader(IAudioBackend& backend, const AssetIndex& assets) : backend(backend), assets(assets) {}

    /// The clip, named after its file ("NextWave"). A missing or undecodable clip gives null and one warning naming
    /// the resource (later failures of the same name are silent, so a sound played each frame cannot flood the log).
    std::shared_ptr<AudioClip> Load(std::string_view resourceName);

private:
    void warnOnce(std::string_view resourceName, const std::string& message);

    IAudioBackend& backend;
    const AssetIndex& assets;
    std::set<std::string, std::less<>> warned;
};

}  // namespace brindle
