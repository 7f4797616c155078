#pragma once

#include "engine/ui/pointer_handlers.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace brindle {

/// A widget that reports clicks (a press and release over it) to OnClick's listeners while it is interactable.
/// Listeners bind their own arguments: `button.OnClick.AddListener([this, id] { open(id); })`.
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    UiEvent<> OnClick;

    /// Clicks the button as the pointer would (nothing while it is not interactable).
    void Press();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace brindle
