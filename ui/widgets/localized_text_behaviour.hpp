#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"

#include <string>

namespace brindlemark {

class LocalizationService;

/// Fills the object's own text with the active language's text of Key when it wakes: the fixed labels of
/// screen templates (titles, button captions).
class LocalizedTextBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// The localisation key.
    std::string Key;

    void Inject(brindle::Container& container) override;

protected:
    void Awake() override;

private:
    const LocalizationService* _localizationService = nullptr;
};

}  // namespace brindlemark
