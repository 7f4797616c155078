/*
 * Derives a widget's tint from its pressed flag and from whether it can react. The tint is
 * recomputed on each Update, so edits to the public fields or to a canvas group further up need no
 * notification.
 */
#include "engine/ui/selectable.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace brindle {

bool Selectable::IsInteractable() const {
    if (!Interactable || !IsActiveAndEnabled()) return false;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        // A disabled group does not block; the walk includes the widget's own object.
        if (group && group->Enabled() && !group->Interactable) return false;
    }
    return true;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = TargetGraphic.Get()) return g;
    return GetGameObject().GetComponent<Graphic>();
}

void Selectable::setPressed(bool value) {
    pressed = value;
    refreshTint();
}

void Selectable::refreshTint() {
    Graphic* graphic = targetGraphic();
    if (!graphic) return;
    if (!IsInteractable()) {
        graphic->StateTint = DisabledColor;
    } else {
        graphic->StateTint = pressed ? PressedColor : NormalColor;
    }
}

void Selectable::Update() { refreshTint(); }

void Selectable::OnDisable() {
    pressed = false;
    // Written directly, since refreshTint would choose DisabledColor for a widget that is not
    // interactable.
    if (Graphic* graphic = targetGraphic()) graphic->StateTint = NormalColor;
}

}  // namespace brindle
