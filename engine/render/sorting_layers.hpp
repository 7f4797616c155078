#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// The named sorting layers of sprites, back to front. "Default" always exists; unless the list places it, it is
/// the first. A name that is not a layer sorts as "Default" (with a warning, once per name).
class SortingLayers {
public:
    static constexpr std::string_view DEFAULT_LAYER = "Default";

    /// Only "Default".
    SortingLayers();
    /// The layers back to front; repeated names keep their first place.
    explicit SortingLayers(const std::vector<std::string>& backToFront);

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
