#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

#include <string>
#include <vector>

namespace brindle {

class GameObject;
class UiMethodRegistry;

/// A widget that reports clicks (a press and release over it) while it is interactable: first to OnClick's
/// listeners, which bind their own arguments (`button.OnClick.AddListener([this, id] { open(id); })`), then to
/// the template-bound calls (ClickTargets / ClickMethods / ClickArguments, resolved through the container's
/// UiMethodRegistry).
class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IInjectable {
public:
    UiEvent<> OnClick;
    /// Template-bound calls, three lists in parallel: "FlagButtonBehaviour.HandleTouch" on a target object.
    std::vector<Ref<GameObject>> ClickTargets;
    std::vector<std::string> ClickMethods;
    std::vector<std::string> ClickArguments;

    /// Clicks the button as the pointer would (nothing while it is not interactable).
    void Press();
    /// Uses this registry for the bound calls (not owned).
    void SetMethods(const UiMethodRegistry* registry) { methods = registry; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void Inject(Container& container) override;

private:
    const UiMethodRegistry* methods = nullptr;
};

}  // namespace brindle
