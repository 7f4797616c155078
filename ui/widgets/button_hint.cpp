/*
 * Links a clickable element to a hint in the scene: the lookup stores a reference, and a later
 * click plays the hint if that reference still yields one.
 */
#include "ui/widgets/button_hint.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "ui/widgets/hint.hpp"

namespace brindlemark {

void ButtonHint::FindHintOnScene(const std::string&, int index) {
    brindle::GameObject* hints = GetScene().Find("Hints", true);
    if (!hints) return;
    const brindle::Transform& transform = hints->GetTransform();
    // With three children, 0 to 2 are valid; any other index clears the hint chosen earlier.
    if (index < 0 || static_cast<size_t>(index) >= transform.ChildCount()) {
        HintToPlay = nullptr;
        return;
    }
    HintToPlay = transform.GetChild(static_cast<size_t>(index)).GetGameObject().GetComponent<Hint>();
}

void ButtonHint::OnPointerClick(brindle::PointerEventData&) {
    if (Hint* hint = HintToPlay.Get()) hint->Play();
}

}  // namespace brindlemark
