#pragma once

#include "engine/assets/asset_index.hpp"
#include "engine/assets/resource_error.hpp"
#include "engine/core/json_parser.hpp"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

/// Reads built-in text resources (localisation, balance, templates, sprites written as SVG) through the asset
/// index, so a name from data can only ever reach an indexed file. Keeps a reference to the index, which must
/// outlive it.
class TextResources {
public:
    explicit TextResources(const AssetIndex& index) : index(index) {}

    /// The resource's text (a leading UTF-8 byte-order mark removed), or none: not found (a warning, once per
    /// name, from the index) or unreadable (an error line naming the file). `extensions` as in AssetIndex::Find.
    std::optional<std::string> ReadText(std::string_view name,
                                        std::initializer_list<std::string_view> extensions = {}) const;

    /// The resource parsed as JSON, keys in file order. Prefers a ".json" file when several share the key.
    /// Throws ResourceError naming the resource: not found, unreadable, larger than `limits.MaxBytes` (checked
    /// before reading), or a fault of the text (syntax, a number out of range, too deep) with its line and column.
    nlohmann::ordered_json ReadJson(std::string_view name, const JsonLimits& limits = {}) const;

    /// Parses JSON text; a fault (as for ReadJson) throws ResourceError naming `resource` and the line and column.
    static nlohmann::ordered_json ParseJson(std::string_view text, std::string_view resource,
                                            const JsonLimits& limits = {});

    /// Throws ResourceError naming the resource and the JSON path `where` ("/Waves/2") of a value that has the
    /// wrong form; for readers of parsed resources.
    [[noreturn]] static void Fail(std::string_view resource, std::string_view where, std::string_view detail);

    /// The file behind a name as it lies under the assets folder ("Prefabs/UI/Test/TestScreen.json"), which is what
    /// a content author looks for in a message; the name as given when it is not indexed. Never logs.
    std::string FileName(std::string_view name, std::initializer_list<std::string_view> extensions = {}) const;

    const AssetIndex& Index() const { return index; }

private:
    const AssetIndex& index;
};

}  // namespace brindle
