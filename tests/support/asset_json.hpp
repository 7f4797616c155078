#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace brindle::testing {

/// The JSON text of a committed asset, by its path under assets/ ("Scenes/Game.json"), with its keys in file
/// order; null when the file is missing, discarded (is_discarded) when it does not parse.
nlohmann::ordered_json ReadAssetJson(const std::string& relative);

}  // namespace brindle::testing
