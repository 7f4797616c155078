#include "ui/widgets/hint.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"

namespace brindlemark {

void Hint::Start() {
    _animator = GetGameObject().GetComponent<brindle::Animator>();
    GetGameObject().SetActive(false);
}

void Hint::Play() { GetGameObject().SetActive(true); }

void Hint::Update() {
    brindle::Animator* animator = _animator.Get();
    if (animator && animator->NormalisedTime(0) >= 1.0f) GetGameObject().SetActive(false);
}

void Hint::OnDisable() {
    // A hint whose screen is hidden must not pop up again when the screen comes back.
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

}  // namespace brindlemark
