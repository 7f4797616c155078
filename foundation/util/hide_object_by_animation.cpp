/*
 * Animation events arrive in OnAnimationEvent, whose table leads the name "Hide" to the method
 * that ends the object.
 */
#include "foundation/util/hide_object_by_animation.hpp"

#include "engine/anim/animation_event_table.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/factories/pool_object.hpp"

namespace brindlemark {

void HideObjectByAnimation::Hide() {
    if (auto* pooled = GetGameObject().GetComponent<PoolObject>()) {
        pooled->Hide();
        // Without this return a pooled object would be destroyed as well.
        return;
    }
    GetGameObject().Destroy();
}

bool HideObjectByAnimation::OnAnimationEvent(const brindle::AnimationEventDef& event) {
    // Built on the first call and shared by later ones.
    static const brindle::AnimationEventTable<HideObjectByAnimation> table =
        brindle::AnimationEventTable<HideObjectByAnimation>().On("Hide", &HideObjectByAnimation::Hide);
    return table.Invoke(*this, event);
}

}  // namespace brindlemark
