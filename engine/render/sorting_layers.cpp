/*
 * Gives each sorting layer name a number that grows from back to front, which RenderSystem sorts
 * by. Load reads the names, FromJson checks them and the constructor numbers them; IndexOf then
 * answers for known and unknown names alike.
 */
#include "engine/render/sorting_layers.hpp"

#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"

#include <algorithm>

namespace brindle {

SortingLayers::SortingLayers() : SortingLayers(std::vector<std::string>{}) {}

// The default layer goes to the back when the list does not place it: the list Back, Front gives
// it 0, Back 1 and Front 2. A repeated name keeps its first place.
SortingLayers::SortingLayers(const std::vector<std::string>& backToFront) {
    const bool placesDefault = std::find(backToFront.begin(), backToFront.end(), DEFAULT_LAYER) != backToFront.end();
    if (!placesDefault) names.emplace_back(DEFAULT_LAYER);
    for (const std::string& name : backToFront) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    for (size_t i = 0; i < names.size(); ++i) indexes.emplace(names[i], static_cast<int>(i));
}

SortingLayers SortingLayers::Load(const TextResources& resources) {
    const std::string file = resources.FileName(RESOURCE, {".json"});
    return FromJson(resources.ReadJson(RESOURCE), file);
}

SortingLayers SortingLayers::FromJson(const nlohmann::ordered_json& names, std::string_view resource) {
    if (!names.is_array()) TextResources::Fail(resource, "", "expected an array of layer names, back to front");
    std::vector<std::string> backToFront;
    for (size_t i = 0; i < names.size(); ++i) {
        // Points at the entry in error messages, such as /2 for the third one.
        const std::string where = "/" + std::to_string(i);
        if (!names[i].is_string() || names[i].get_ref<const std::string&>().empty())
            TextResources::Fail(resource, where, "a layer name must be a non-empty string");
        const std::string& name = names[i].get_ref<const std::string&>();
        // A second entry would silently keep the first place; the author meant one of the two.
        if (std::find(backToFront.begin(), backToFront.end(), name) != backToFront.end())
            TextResources::Fail(resource, where, "layer '" + name + "' is named twice");
        backToFront.push_back(name);
    }
    return SortingLayers(backToFront);
}

int SortingLayers::IndexOf(std::string_view name) const {
    if (auto found = indexes.find(name); found != indexes.end()) return found->second;
    // The set takes a name only once, so a missing layer is not reported again on every frame.
    if (warned.emplace(name).second) {
        Log::Warning("Sorting layer '" + std::string(name) + "' does not exist; drawn in '" +
                     std::string(DEFAULT_LAYER) + "'");
    }
    // Always found, since the constructor makes sure the default layer is among the names.
    return indexes.find(DEFAULT_LAYER)->second;
}

}  // namespace brindle
