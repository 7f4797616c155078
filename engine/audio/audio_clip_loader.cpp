#include "engine/audio/audio_clip_loader.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/core/log.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>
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
    // In one read of the file's size: music runs to megabytes, too many to take a character at a time.
    std::error_code ec;
    const auto size = std::filesystem::file_size(entry->path, ec);
    std::vector<uint8_t> bytes(ec ? 0 : static_cast<size_t>(size));
    if (file && !bytes.empty())
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (ec || !file || static_cast<size_t>(file.gcount()) != bytes.size()) {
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
