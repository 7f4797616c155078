#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// The built-in resources, indexed once by resource key.
///
/// A key is the file's path relative to the root, '/'-separated, lower-cased (ASCII letters), without its last
/// extension: "Sprites/Castle/Gate.svg" has the key "sprites/castle/gate". A lookup lower-cases the name and turns
/// '\' into '/', and changes nothing else, so "Sprites\\Castle\\Gate" finds that file but "Sprites/Castle/Gate.svg"
/// and "sprites//castle/gate" do not.
///
/// Only indexed files can be reached: a name holding "..", an absolute name, an empty name or a name that is not in
/// the index is "not found". Each such name is logged once as a warning (later lookups of it are silent). Symbolic
/// links that lead outside the root and hidden files (names starting with '.') are left out of the index.
///
/// Several files may share a key when their extensions differ ("Gate.svg" and "Gate.png"). A lookup then takes a
/// list of wanted extensions and answers the first of them that exists; without a list it answers the file whose
/// extension sorts first (byte order, lower-cased), so the choice never depends on the directory walk.
///
/// Main thread only (the "logged once" memory is not synchronised).
class AssetIndex {
public:
    /// One indexed file.
    struct Entry {
        /// Absolute path of the file (inside the root).
        std::filesystem::path path;
        /// Lower-cased extension with its dot (".json"), empty when the file has none.
        std::string extension;
    };

    /// An empty index (every lookup is "not found").
    AssetIndex() = default;

    /// Walks `root` recursively and indexes every regular file. A missing or unreadable root gives an empty index
    /// and an error line.
    explicit AssetIndex(const std::filesystem::path& root);

    /// The assets folder when none is given on the command line: "assets" next to the executable when that folder
    /// exists (an installed game), else the source tree's assets folder.
    static std::filesystem::path DefaultRoot(const std::filesystem::path& executableDir);

    /// The lookup form of a name ('\' to '/', ASCII lower case), or none when the name can never be a key (empty,
    /// absolute, holding ".." or a NUL character).
    static std::optional<std::string> NormaliseName(std::string_view name);

    /// The root the index was built from (absolute), empty for a default-constructed index.
    const std::filesystem::path& Root() const { return root; }

    /// True when the name is indexed (with one of the wanted extensions when a list is given). Never logs.
    bool Contains(std::string_view name, std::initializer_list<std::string_view> extensions = {}) const;

    /// The file for the name, or none ("not found", logged once per name). `extensions` are wanted extensions in
    /// order of preference, with or without the dot, any case (".svg", "png").
    std::optional<Entry> Find(std::string_view name, std::initializer_list<std::string_view> extensions = {}) const;

    /// Every file under a key, sorted by extension; empty when there is none. Never logs.
    std::vector<Entry> FindAll(std::string_view name) const;

    /// Every key, sorted.
    std::vector<std::string> Keys() const;

    /// Every key that starts with the (normalised) prefix, sorted; "prefabs/" lists a folder.
    std::vector<std::string> KeysUnder(std::string_view prefix) const;

    /// Number of keys (not files).
    std::size_t Size() const { return entries.size(); }

private:
    std::optional<Entry> pick(const std::vector<Entry>& files,
                              std::initializer_list<std::string_view> extensions) const;
    void reportMissing(std::string_view name, std::string_view reason) const;

    std::filesystem::path root;
    // Per key, the files sorted by extension.
    std::map<std::string, std::vector<Entry>, std::less<>> entries;
    mutable std::set<std::string, std::less<>> reported;
};

}  // namespace brindle
