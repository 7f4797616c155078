/*
 * Looks controllers up by normalised name, reads them from JSON text and remembers the outcome,
 * success or failure. Load turns faults into log messages and a null result, while ValidateAll
 * collects their texts; both go through read, which throws.
 */
#include "engine/anim/animator_controller_loader.hpp"

#include "engine/core/log.hpp"

namespace brindle {

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::read(const std::string& key) const {
    // Faults name the file as it lies under the assets folder, also those of the text (ReadJson names the key).
    const std::string file = resources.FileName(key, {".json"});
    const auto text = resources.ReadText(key, {".json"});
    // Thrown so that both callers treat an unreadable file like a faulty one.
    if (!text) throw ResourceError(file, "", "cannot be read");
    return AnimatorController::FromJson(TextResources::ParseJson(*text, file), file);
}

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::Load(std::string_view name) {
    // Spellings that normalise alike share one entry; a name that cannot be normalised is
    // remembered as given.
    const auto key = AssetIndex::NormaliseName(name);
    const std::string cacheKey = key ? *key : std::string(name);
    // The entry may be null: a failed name is neither read nor logged again.
    if (auto found = cache.find(cacheKey); found != cache.end()) return found->second;
    std::shared_ptr<const AnimatorController> controller;
    if (!key || !resources.Index().Contains(*key, {".json"})) {
        Log::Warning("Animator controller '" + std::string(name) + "' not found; the object plays no animation");
    } else {
        try {
            controller = read(*key);
        } catch (const ResourceError& e) {
            Log::Error(std::string("Animator controller ") + e.what());
        }
    }
    cache.emplace(cacheKey, controller);
    return controller;
}

// Goes past the cache, so earlier loads do not hide a fault. Each file yields one fault at most,
// because reading stops at the first.
std::vector<std::string> AnimatorControllerLoader::ValidateAll(std::string_view folder) const {
    std::vector<std::string> faults;
    for (const std::string& key : resources.Index().KeysUnder(folder)) {
        if (!resources.Index().Contains(key, {".json"})) continue;
        try {
            read(key);
        } catch (const ResourceError& e) {
            faults.push_back(e.what());
        }
    }
    return faults;
}

}  // namespace brindle
