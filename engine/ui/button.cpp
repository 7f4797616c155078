#include "engine/ui/button.hpp"

namespace brindle {

void Button::Press() {
    if (IsInteractable()) OnClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) setPressed(true);
}

void Button::OnPointerUp(PointerEventData&) { setPressed(false); }

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace brindle
