/*
 * Takes an icon off the bar in two stages: Blink fires an animator trigger as a warning, and Hide
 * fades the picture frame by frame before destroying the object.
 */
#include "battle/ui/squad_impact_icon.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"

#include <algorithm>

namespace brindlemark {

void SquadImpactIcon::Blink() {
    if (auto* animator = GetGameObject().GetComponent<brindle::Animator>()) animator->SetTrigger("Blink");
}

void SquadImpactIcon::Hide() {
    // An animator left running could overwrite the alpha that the fade writes.
    if (auto* animator = GetGameObject().GetComponent<brindle::Animator>()) animator->SetEnabled(false);
    // Nobody can see an inactive icon, so it skips the fade.
    if (!GetGameObject().ActiveInHierarchy()) {
        GetGameObject().Destroy();
        return;
    }
    StartRoutine(fadeOut());
}

brindle::Routine SquadImpactIcon::fadeOut() {
    brindle::Image* picture = nullptr;
    if (GetTransform().ChildCount() > 0)
        picture = GetTransform().GetChild(0).GetGameObject().GetComponent<brindle::Image>();
    const float alpha = picture ? picture->Tint.a : 1.0f;
    float elapsed = 0.0f;
    // From alpha 0.8, frames of 0.1 s give 0.4, then 0.
    for (int frame = 0; frame < HIDE_FRAMES && elapsed < HIDE_TIME; ++frame) {
        elapsed += GetScene().GetTime().DeltaTime();
        if (picture) picture->Tint.a = (1.0f - std::min(elapsed / HIDE_TIME, 1.0f)) * alpha;
        co_await brindle::WaitNextFrame();
    }
    GetGameObject().Destroy();
}

}  // namespace brindlemark
