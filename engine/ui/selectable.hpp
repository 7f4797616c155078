#pragma once

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {

class Graphic;

/// Base of the widgets that react to the pointer (buttons, sliders). Shows its state on a target graphic by
/// setting the graphic's StateTint: NormalColor, PressedColor while the pointer holds it down, DisabledColor
/// while it does not react.
class Selectable : public Component {
public:
    /// Off: the widget ignores the pointer and shows DisabledColor.
    bool Interactable = true;
    /// The graphic that shows the state; when empty, the object's own graphic is used.
    Ref<Graphic> TargetGraphic;
    Color NormalColor = Color::White();
    Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable, enabled and active, and no canvas group above it switched off.
    bool IsInteractable() const;
    /// The pointer holds the widget down.
    bool IsPressed() const { return pressed; }

protected:
    void Update() override;
    void OnDisable() override;
    void setPressed(bool value);
    Graphic* targetGraphic() const;

private:
    void refreshTint();
    bool pressed = false;
};

}  // namespace brindle
