/*
 * Pops the top screen from the backstack on a back press; before the service is injected a press
 * does nothing.
 */
#include "ui/town/hover_message_behaviour.hpp"

#include "engine/di/container.hpp"
#include "foundation/services/ui_service.hpp"

namespace brindlemark {

void HoverMessageBehaviour::Inject(brindle::Container& container) { Inject(container.Resolve<UiService>()); }

void HoverMessageBehaviour::HandleBackButtonClick() {
    if (_uiService) _uiService->PopBackstack();
}

}  // namespace brindlemark
