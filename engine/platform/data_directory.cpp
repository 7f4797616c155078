/*
 * Picks the folder for the player's data by trying an override, two environment variables and a
 * fixed relative name in turn. Resolve only computes a path and leaves the disk alone; Ensure does
 * the disk work and reports failure as false.
 */
#include "engine/platform/data_directory.hpp"

#include "engine/core/log.hpp"

#include <cstdlib>
#include <system_error>

namespace brindle {
namespace fs = std::filesystem;

std::optional<std::string> DataDirectory::SystemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

fs::path DataDirectory::Resolve(const std::optional<fs::path>& override, const Environment& environment) {
    if (override && !override->empty()) return *override;
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG base-directory rules ask.
    if (const auto xdg = environment("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / "brindlemark";
    // An empty HOME counts as unset, since joining onto it would give the relative path
    // .local/share/brindlemark.
    if (const auto home = environment("HOME"); home && !home->empty())
        return fs::path(*home) / ".local" / "share" / "brindlemark";
    return fs::path(".brindlemark");
}

bool DataDirectory::Ensure(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Warning("Cannot create the data folder " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace brindle
