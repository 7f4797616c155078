#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"
#include "foundation/util/game_timer.hpp"

#include <optional>

namespace brindle {
class Button;
class Container;
}  // namespace brindle

namespace brindlemark {

class ITimeService;
class TutorialPopupTextBehaviour;
class UiService;

/// The "TrainerMessage" screen: a short remark of the trainer outside the tutorial script (its parameter is a
/// TrainerMessageParams), shown in a speech cloud at the centre. It closes itself after CLOSE_TIME s of game time,
/// so it stays while game time is stopped, or with its close button. Not a pausing screen.
class TrainerMessageBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    static constexpr const char* KEY = "TrainerMessage";
    /// Game-time seconds until the screen closes itself.
    static constexpr float CLOSE_TIME = 6.0f;

    // Set in the template.
    /// The speech cloud.
    brindle::Ref<TutorialPopupTextBehaviour> PopupPanel;
    /// Closes the screen (may be absent).
    brindle::Ref<brindle::Button> CloseButton;

    /// Resolves the UiService and the ITimeService and makes the close timer.
    void Inject(brindle::Container& container) override;
    /// Keeps the services (both must outlive the screen) and makes the close timer.
    void Inject(UiService& uiService, const ITimeService& timeService);

    /// Closes the screen (no result).
    void HandleCloseButtonClick();

protected:
    void handleInitialize() override;
    void Update() override;

private:
    void close();

    UiService* _uiService = nullptr;
    const ITimeService* _timeService = nullptr;
    std::optional<GameTimer> _closeTimer;
    bool _closing = false;
};

}  // namespace brindlemark
