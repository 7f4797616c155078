#include "battle/effects/destroy_by_animation.hpp"

#include "battle/effects/effects_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"

namespace brindlemark {

void DestroyByAnimation::Awake() {
    if (!_animator) _animator = GetGameObject().GetComponent<brindle::Animator>();
}

void DestroyByAnimation::Update() {
    const brindle::Animator* animator = _animator.Get();
    if (!animator || !animator->HasController()) return;
    if (animator->NormalisedTime(0) >= 1.0f) EffectsManager::Release(GetGameObject());
}

}  // namespace brindlemark
