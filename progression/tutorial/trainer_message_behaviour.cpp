/*
 * Runs a message screen: initialisation hands the text to the speech cloud, and both the per-frame
 * timer and the close button lead to the one close(), which pops the screen from the backstack.
 */
#include "progression/tutorial/trainer_message_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/ui/button.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/ui/trainer_message_params.hpp"
#include "progression/tutorial/tutorial_popup_text_behaviour.hpp"

#include <any>

namespace brindlemark {

void TrainerMessageBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<UiService>(), container.Resolve<ITimeService>());
}

void TrainerMessageBehaviour::Inject(UiService& uiService, const ITimeService& timeService) {
    _uiService = &uiService;
    _timeService = &timeService;
    _closeTimer.emplace(timeService, CLOSE_TIME);
    if (brindle::Button* button = CloseButton.Get()) button->OnClick.AddListener([this] { HandleCloseButtonClick(); });
}

void TrainerMessageBehaviour::handleInitialize() {
    // The pointer form of any_cast gives null, not an exception, when Parameter is empty or holds
    // another type; the cloud is then not asked to show anything.
    const auto* params = std::any_cast<TrainerMessageParams>(&Parameter);
    if (!params) return;
    if (TutorialPopupTextBehaviour* cloud = PopupPanel.Get()) cloud->Show(params->Text, "", false);
}

void TrainerMessageBehaviour::Update() {
    if (_closeTimer && _closeTimer->Update()) close();
}

void TrainerMessageBehaviour::HandleCloseButtonClick() { close(); }

void TrainerMessageBehaviour::close() {
    // Closing pops the top screen: a message covered by another screen waits until it is on top again.
    if (_closing || !_uiService || _uiService->Top() != this) return;
    // Set before the pop, so a second request from the timer or the button cannot pop the screen
    // below.
    _closing = true;
    _uiService->PopBackstack();
}

}  // namespace brindlemark
