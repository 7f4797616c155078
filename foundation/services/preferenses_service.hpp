#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace brindlemark {

/// Names the language of the game's texts.
class PreferensesService {
public:
    /// The language the game always uses.
    static constexpr std::string_view FORCE_LANGUAGE = "ru";
    /// The language for a device language that LANGUAGE_MAP does not know.
    static constexpr std::string_view DEFAULT_LANGUAGE = "en";
    /// Device (system) language to language code.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> LANGUAGE_MAP{{
        {"English", "en"},
        {"Russian", "ru"},
    }};

    /// The language code to load: always FORCE_LANGUAGE, whatever the device's language.
    std::string_view Language() const { return FORCE_LANGUAGE; }
};

}  // namespace brindlemark
