#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"

namespace brindle {
class Container;
}  // namespace brindle

namespace brindlemark {

class LocalizationService;

/// Localises a fixed text of the scene: on its first frame the text on the same object, as typed into the scene
/// (the localisation key), is replaced by that key's text in the active language.
class LocalizableTextBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    void Inject(brindle::Container& container) override;
    /// The service must outlive the component.
    void Inject(const LocalizationService& localizationService) { _localizationService = &localizationService; }

protected:
    void Start() override;

private:
    const LocalizationService* _localizationService = nullptr;
};

}  // namespace brindlemark
