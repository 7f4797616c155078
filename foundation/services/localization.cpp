/*
 * Checks a parsed JSON object entry by entry and copies it into a sorted map that answers lookups
 * by key.
 */
#include "foundation/services/localization.hpp"

#include "engine/assets/text_resources.hpp"

namespace brindlemark {

Localization::Localization(std::string_view text, std::string_view resourceName) {
    const nlohmann::ordered_json json = brindle::TextResources::ParseJson(text, resourceName);
    if (!json.is_object()) brindle::TextResources::Fail(resourceName, "", "expected an object of texts");
    for (const auto& [key, value] : json.items()) {
        // The place of the fault is "/" plus the key: an entry "title" holding 5 is reported at
        // "/title".
        if (!value.is_string()) brindle::TextResources::Fail(resourceName, "/" + key, "expected a text");
        _stringDictionary.insert_or_assign(key, value.get<std::string>());
    }
}

std::string Localization::GetString(std::string_view key) const {
    const auto it = _stringDictionary.find(key);
    if (it != _stringDictionary.end()) return it->second;
    std::string missing;
    // Two more characters for the brackets.
    missing.reserve(key.size() + 2);
    return missing.append("[").append(key).append("]");
}

}  // namespace brindlemark
