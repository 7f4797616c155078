/*
 * Holds one active Localization and replaces it only once a new one has been read and parsed in
 * full. The lookups go through text(), which also answers before the first load, so callers need
 * not check whether a language is there.
 */
#include "foundation/services/localization_service.hpp"

#include "engine/assets/text_resources.hpp"
#include "engine/di/container.hpp"
#include "foundation/util/log_util.hpp"

#include <exception>
#include <optional>
#include <stdexcept>

namespace brindlemark {

LocalizationService::LocalizationService(const brindle::TextResources& resources) : _resources(resources) {}

std::unique_ptr<LocalizationService> LocalizationService::Create(brindle::Container& container) {
    return std::make_unique<LocalizationService>(container.Resolve<brindle::TextResources>());
}

void LocalizationService::LoadLocalization(std::string_view language) {
    LogUtil::Debug("Loading {0} localization", language);
    const std::string name = "Localization/" + std::string(language);
    try {
        const std::optional<std::string> source = _resources.ReadText(name, {".json"});
        // Thrown as a plain runtime_error so that a missing language is logged at debug level by
        // the second handler.
        if (!source) throw std::runtime_error("no resource " + name);
        // The new object is complete before the assignment, so a throwing constructor leaves the
        // old texts active. A successful load destroys the former Localization, and pointers taken
        // from ActiveLocalization() end with it.
        _activeLocalization = std::make_unique<Localization>(*source, name);
    } catch (const brindle::ResourceError& e) {
        // The file is there but broken: a fault of the game's content, not a language that is simply missing.
        LogUtil::Error("Can't create localization with name {0}. Reason - {1}", language, e.what());
    } catch (const std::exception& e) {
        LogUtil::Debug("Can't create localization with name {0}. Reason - {1}", language, e.what());
    }
}

std::string LocalizationService::LocalizeName(std::string_view key) const { return text(std::string(key) + "-name"); }

std::string LocalizationService::LocalizeDescription(std::string_view key) const {
    return text(std::string(key) + "-description");
}

std::string LocalizationService::text(std::string_view key) const {
    if (_activeLocalization) return _activeLocalization->GetString(key);
    return "[" + std::string(key) + "]";
}

}  // namespace brindlemark
