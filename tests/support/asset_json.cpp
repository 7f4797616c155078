/*
 * Reads assets below the directory the BRINDLEMARK_SOURCE_DIR macro names and parses them with the
 * parser's exceptions turned off.
 */
#include "tests/support/asset_json.hpp"

#include <filesystem>
#include <fstream>

namespace brindle::testing {

nlohmann::ordered_json ReadAssetJson(const std::string& relative) {
    std::ifstream in(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets" / relative);
    if (!in) return nullptr;
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

}  // namespace brindle::testing
