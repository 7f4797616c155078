/*
 * Toggles a screen's object and hands over its opening data; after destruction Hide and Show do
 * nothing.
 */
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include "engine/scene/game_object.hpp"

#include <utility>

namespace brindlemark {

void BackstackHandlerBehaviour::Hide() {
    if (!IsDestroyed()) GetGameObject().SetActive(false);
}

void BackstackHandlerBehaviour::Show() {
    if (IsDestroyed()) return;
    GetGameObject().SetActive(true);
    show();
}

void BackstackHandlerBehaviour::HandlePushBackstack(int level, std::any parameter) {
    BackstackLevel = level;
    // Both fields are set before the hook because handleInitialize() receives no arguments.
    Parameter = std::move(parameter);
    handleInitialize();
}

}  // namespace brindlemark
