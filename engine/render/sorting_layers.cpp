#include "engine/render/sorting_layers.hpp"

#include "engine/core/log.hpp"

#include <algorithm>

namespace brindle {

SortingLayers::SortingLayers() : SortingLayers(std::vector<std::string>{}) {}

SortingLayers::SortingLayers(const std::vector<std::string>& backToFront) {
    const bool placesDefault = std::find(backToFront.begin(), backToFront.end(), DEFAULT_LAYER) != backToFront.end();
    if (!placesDefault) names.emplace_back(DEFAULT_LAYER);
    for (const std::string& name : backToFront) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    for (size_t i = 0; i < names.size(); ++i) indexes.emplace(names[i], static_cast<int>(i));
}

int SortingLayers::IndexOf(std::string_view name) const {
    if (auto found = indexes.find(name); found != indexes.end()) return found->second;
    if (warned.emplace(name).second) {
        Log::Warning("Sorting layer '" + std::string(name) + "' does not exist; drawn in '" +
                     std::string(DEFAULT_LAYER) + "'");
    }
    return indexes.find(DEFAULT_LAYER)->second;
}

}  // namespace brindle
