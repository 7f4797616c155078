/*
 * Sets a label once, on waking, through the service that Inject stored, so injection has to come
 * first. Without a service, a text component or a key, the existing text stays.
 */
#include "ui/widgets/localized_text_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/services/localization_service.hpp"

namespace brindlemark {

void LocalizedTextBehaviour::Inject(brindle::Container& container) {
    _localizationService = container.TryResolve<LocalizationService>();
}

void LocalizedTextBehaviour::Awake() {
    brindle::Text* text = GetGameObject().GetComponent<brindle::Text>();
    if (!text || !_localizationService || Key.empty()) return;
    text->SetText(_localizationService->Localize(Key));
}

}  // namespace brindlemark
