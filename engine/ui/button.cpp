/*
 * Turns pointer events into a pressed state and clicks. A click runs the OnClick listeners and
 * then the template-bound calls, through a registry set by hand or resolved on injection.
 */
#include "engine/ui/button.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_method_registry.hpp"

namespace brindle {

void Button::Press() {
    if (!IsInteractable()) return;
    const Ref<Button> self = this;
    OnClick.Invoke();
    // A listener may have destroyed the button (a screen closing itself).
    if (self && !ClickMethods.empty())
        UiMethodRegistry::InvokeAll(methods, ClickTargets, ClickMethods, ClickArguments, GetGameObject().Name());
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) setPressed(true);
}

// Not tied to IsInteractable, so a button disabled while held still loses its pressed state.
void Button::OnPointerUp(PointerEventData&) { setPressed(false); }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Inject(Container& container) {
    // A registry given through SetMethods beforehand is kept.
    if (!methods) methods = container.TryResolve<UiMethodRegistry>();
}

}  // namespace brindle
