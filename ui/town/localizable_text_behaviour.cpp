/*
 * Replaces a scene text's key with its localised string once, in Start, so the service must be
 * injected before then.
 */
#include "ui/town/localizable_text_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/services/localization_service.hpp"

namespace brindlemark {

void LocalizableTextBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<LocalizationService>());
}

void LocalizableTextBehaviour::Start() {
    brindle::Text* text = GetGameObject().GetComponent<brindle::Text>();
    // Without a text or a service the typed key stays visible.
    if (!text || !_localizationService) return;
    text->SetText(_localizationService->Localize(text->Content));
}

}  // namespace brindlemark
