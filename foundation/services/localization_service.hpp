#pragma once

#include "foundation/services/localization.hpp"
#include "foundation/util/composite_format.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {
class Container;
class TextResources;
}  // namespace brindle

namespace brindlemark {

/// Localised texts by key, from the built-in resource "Localization/<language>" (a flat JSON object).
/// A key that the active language lacks, or any key before a language has loaded, gives "[key]".
class LocalizationService {
public:
    /// resources must outlive the service.
    explicit LocalizationService(const brindle::TextResources& resources);
    /// Container factory: resolves brindle::TextResources.
    static std::unique_ptr<LocalizationService> Create(brindle::Container& container);

    /// The language codes there are texts for: "en", "ru".
    const std::vector<std::string>& SupportedLanguages() const { return _supportedLanguages; }

    /// Loads "Localization/<language>" and makes it active. On any failure writes "Can't create localization with
    /// name <language>. Reason - <why>" and keeps the texts in force.
    void LoadLocalization(std::string_view language);

    /// The active language's text of key with values placed into its "{0}" placeholders.
    template <class... A>
    std::string Localize(std::string_view key, const A&... values) const {
        return CompositeFormat::Format(text(key), {CompositeFormat::Arg(values)...});
    }
    /// The text of key + "-name".
    std::string LocalizeName(std::string_view key) const;
    /// The text of key + "-description".
    std::string LocalizeDescription(std::string_view key) const;

    /// The active language, or nullptr before one has loaded.
    const Localization* ActiveLocalization() const { return _activeLocalization.get(); }

private:
    std::string text(std::string_view key) const;

    const brindle::TextResources& _resources;
    std::vector<std::string> _supportedLanguages{"en", "ru"};
    std::unique_ptr<Localization> _activeLocalization;
};

}  // namespace brindlemark
