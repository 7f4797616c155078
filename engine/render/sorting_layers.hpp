#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class TextResources;

/// The named sorting layers of sprites, back to front. "Default" always exists; unless the list places it, it is
/// the first. A name that is not a layer sorts as "Default" (with a warning, once per name).
class SortingLayers {
public:
    static constexpr std::string_view DEFAULT_LAYER = "Default";
    /// The built-in resource that names the game's layers: a JSON array of names, back to front.
    static constexpr std::string_view RESOURCE = "Settings/SortingLayers";

    /// Only "Default".
    SortingLayers();
    /// The layers back to front; repeated names keep their first place.
    explicit SortingLayers(const std::vector<std::string>& backToFront);

    /// The layers of the RESOURCE. Throws ResourceError naming the file and the place: missing or unreadable, not
    /// an array, a name that is not a non-empty string or is written twice.
    static SortingLayers Load(const TextResources& resources);
    /// The layers of a parsed array (as Load; `resource` names it in faults).
    static SortingLayers FromJson(const nlohmann::ordered_json& names, std::string_view resource);

    /// Whether the name is a layer (without warning).
    bool Contains(std::string_view name) const { return indexes.contains(name); }
    /// Position of the layer, 0 at the back.
    int IndexOf(std::string_view name) const;
    /// The names back to front.
    const std::vector<std::string>& Names() const { return names; }

private:
    std::vector<std::string> names;
    std::map<std::string, int, std::less<>> indexes;
    mutable std::set<std::string, std::less<>> warned;
};

}  // namespace brindle
