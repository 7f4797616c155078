/*
 * Walks the assets folder once, at construction, and maps each kept file's lower-case relative
 * path without extension to the files that share it. Lookups bring the requested name into the
 * same form, search that map and choose among the files by extension, without going back to the
 * disk. Find logs a miss; the other lookups just return false or an empty result.
 */
#include "engine/assets/asset_index.hpp"

#include "engine/core/log.hpp"

#include <algorithm>
#include <system_error>

namespace brindle {
namespace fs = std::filesystem;

namespace {

// Changes ASCII letters only, whatever the locale, and keeps the byte length, which the key
// cutting in the constructor relies on.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

// Lets callers write "PNG", "png" or ".png" alike. Empty stays empty and so matches files without
// an extension.
std::string normaliseExtension(std::string_view extension) {
    std::string out = lowerAscii(extension);
    if (!out.empty() && out.front() != '.') out.insert(out.begin(), '.');
    return out;
}

// True when `path` lies inside `root` (both canonical).
bool isInside(const fs::path& path, const fs::path& root) {
    // Compares whole path components, so "/data/assets2/a" is not inside "/data/assets" as it
    // would be with a plain string prefix.
    auto rootIt = root.begin();
    auto it = path.begin();
    for (; rootIt != root.end(); ++rootIt, ++it) {
        if (it == path.end() || *it != *rootIt) return false;
    }
    return true;
}

}  // namespace

// A missing or unreadable root is logged and leaves the index empty, so later lookups simply miss.
// The root is made canonical because link targets are compared with it in that form.
AssetIndex::AssetIndex(const fs::path& rootDir) {
    std::error_code ec;
    root = fs::weakly_canonical(fs::absolute(rootDir, ec), ec);
    if (ec || !fs::is_directory(root, ec)) {
        Log::Error("Assets folder not found: " + rootDir.string());
        return;
    }

    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        Log::Error("Cannot read the assets folder " + root.string() + ": " + ec.message());
        return;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            Log::Error("Cannot read the assets folder " + root.string() + ": " + ec.message());
            break;
        }
        const fs::directory_entry& entry = *it;
        const std::string fileName = entry.path().filename().string();
        // Dot files are skipped, and dot folders are not entered: without the call below the walk
        // would still descend into them.
        if (fileName.empty() || fileName.front() == '.') {
            if (entry.is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (entry.is_symlink(ec)) {
            // A link may lead anywhere; keep it only when its target is a file inside the root.
            const fs::path target = fs::canonical(entry.path(), ec);
            if (ec || !isInside(target, root) || !fs::is_regular_file(target, ec)) {
                ec.clear();
                continue;
            }
        } else if (!entry.is_regular_file(ec)) {
            continue;
        }

        // "Scenes/Game.JSON" becomes key "scenes/game" with extension ".json"; only the last
        // extension is cut, so "a.tar.gz" has the key "a.tar". The entry keeps the path in its
        // real case, which opening the file needs on a case-sensitive file system.
        const fs::path relative = entry.path().lexically_relative(root);
        std::string key = lowerAscii(relative.generic_string());
        const std::string extension = lowerAscii(relative.extension().string());
        key.resize(key.size() - extension.size());
        entries[key].push_back({entry.path(), extension});
    }
    for (auto& [key, files] : entries) {
        // Two names that differ only in case share a key and an extension; the path decides, not the walk order.
        std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) {
            return a.extension != b.extension ? a.extension < b.extension : a.path < b.path;
        });
    }
}

// Prefers "assets" beside the executable, else the source tree's folder fixed at build time. An
// empty `executableDir` is ruled out because the path would then be relative to the working
// directory.
fs::path AssetIndex::DefaultRoot(const fs::path& executableDir) {
    std::error_code ec;
    const fs::path installed = executableDir / "assets";
    if (!executableDir.empty() && fs::is_directory(installed, ec)) return installed;
    return fs::path(BRINDLEMARK_SOURCE_DIR) / "assets";
}

// Gives the form used for keys, or none for a name that cannot be one. ".." is refused anywhere,
// even in "a..b". An extension is not removed, so callers leave it off.
std::optional<std::string> AssetIndex::NormaliseName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (name.find("..") != std::string_view::npos) return std::nullopt;
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    std::string out = lowerAscii(name);
    // Done before the checks below, so that a leading backslash is refused like a leading slash.
    std::replace(out.begin(), out.end(), '\\', '/');
    // "/x" and drive-letter forms ("c:/x", "c:x") are absolute somewhere; neither can be a key.
    if (out.front() == '/') return std::nullopt;
    if (out.size() >= 2 && out[1] == ':') return std::nullopt;
    return out;
}

bool AssetIndex::Contains(std::string_view name, std::initializer_list<std::string_view> extensions) const {
    const auto key = NormaliseName(name);
    if (!key) return false;
    const auto it = entries.find(*key);
    return it != entries.end() && pick(it->second, extensions).has_value();
}

std::optional<AssetIndex::Entry> AssetIndex::Find(std::string_view name,
                                                  std::initializer_list<std::string_view> extensions) const {
    const auto key = NormaliseName(name);
    if (!key) {
        reportMissing(name, "not a resource name");
        return std::nullopt;
    }
    const auto it = entries.find(*key);
    if (it == entries.end()) {
        reportMissing(name, "not found");
        return std::nullopt;
    }
    auto found = pick(it->second, extensions);
    if (!found) reportMissing(name, "not found with the wanted extension");
    return found;
}

std::vector<AssetIndex::Entry> AssetIndex::FindAll(std::string_view name) const {
    const auto key = NormaliseName(name);
    if (!key) return {};
    const auto it = entries.find(*key);
    return it == entries.end() ? std::vector<Entry>{} : it->second;
}

std::vector<std::string> AssetIndex::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& [key, files] : entries) keys.push_back(key);
    return keys;
}

// Matches text, not folders: "ui" also finds "uikit/logo", "ui/" does not. Keys with a common
// prefix are neighbours in the ordered map, so the loop stops at the first mismatch. An empty
// prefix gives nothing; Keys() lists everything.
std::vector<std::string> AssetIndex::KeysUnder(std::string_view prefix) const {
    const auto normalised = NormaliseName(prefix);
    if (!normalised) return {};
    std::vector<std::string> keys;
    for (auto it = entries.lower_bound(*normalised); it != entries.end() && it->first.starts_with(*normalised); ++it)
        keys.push_back(it->first);
    return keys;
}

// The caller's order of extensions decides: {"png", "jpg"} returns the PNG when both exist. With
// no extensions given, the first file in sorted order wins, so ".jpg" comes before ".png".
std::optional<AssetIndex::Entry> AssetIndex::pick(const std::vector<Entry>& files,
                                                  std::initializer_list<std::string_view> extensions) const {
    if (files.empty()) return std::nullopt;
    if (extensions.size() == 0) return files.front();
    for (std::string_view wanted : extensions) {
        const std::string ext = normaliseExtension(wanted);
        for (const Entry& file : files)
            if (file.extension == ext) return file;
    }
    return std::nullopt;
}

// Warns once per name, so that a lookup repeated every frame does not flood the log. Names are
// remembered as spelled: "Logo" and "logo" each get a warning, but a second reason for the same
// spelling is not logged.
void AssetIndex::reportMissing(std::string_view name, std::string_view reason) const {
    if (reported.contains(name)) return;
    reported.emplace(name);
    Log::Warning("Resource '" + std::string(name) + "' " + std::string(reason));
}

}  // namespace brindle
