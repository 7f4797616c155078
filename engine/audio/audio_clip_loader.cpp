#include "engine/audio/audio_clip_loader.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/core/log.hpp"

#include <fstream>
#include <iterator>
#include <vector>

namespace brindle {

std::shared_ptr<AudioClip> AudioClipLoader::Load(std::string_view resourceName) {
    // Contains is silent: the warning below is the one the log gets.
    if (!assets.Contains(resourceName, {".wav", ".ogg"})) {
        warnOnce(resourceName, "Sound clip not found: " + std::string(resourceName));
        return nullptr;
    }
    const std::optional<AssetIndex::Entry> entry = assets.Find(resourceName, {".wav", ".ogg"});
    if (!entry) return nullptr;
    std::ifstream file(entry->path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file && !file.eof()) {
        warnOnce(resourceName, "Sound clip " + std::string(resourceName) + ": cannot read " + entry->path.string());
        return nullptr;
    }
    std::string error;
    std::shared_ptr<AudioClip> clip = backend.LoadClip(bytes, entry->path.stem().string(), error);
    if (clip == nullptr) {
        warnOnce(resourceName,
                 "Sound clip " + std::string(resourceName) + " (" + entry->path.filename().string() + "): " + error);
    }
    return clip;
}

void AudioClipLoader::warnOnce(std::string_view resourceName, const std::string& message) {
    if (warned.count(resourceName) > 0) return;
    warned.emplace(resourceName);
    Log::Warning(message);
}

}  // namespace brindle
