#include "battle/effects/effect_repeat_script.hpp"

#include "battle/effects/effects_manager.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace brindlemark {

void EffectRepeatScript::Inject(brindle::Container& container) {
    _frames.clear();
    if (brindle::SpriteLibrary* library = container.TryResolve<brindle::SpriteLibrary>())
        for (const std::string& key : Sprites) _frames.push_back(library->Get(key));
}

void EffectRepeatScript::Init(float duration) {
    _duration = duration + EXTRA_TIME;
    _myRenderer = GetGameObject().GetComponent<brindle::SpriteRenderer>();
    _frameTime = FPS > 0.0f ? 1.0f / FPS : 1.0f;
    // A pooled effect used again starts its frames from the beginning.
    _currentTimer = 0.0f;
    _currentIndex = 0;
    _currentState = EOpacityState::Show;
    if (brindle::SpriteRenderer* renderer = _myRenderer.Get()) renderer->SetColor(brindle::Color::White());
    showFrame();
}

void EffectRepeatScript::Hide() {
    _currentState = EOpacityState::Hide;
    _dontDestroy = false;
}

void EffectRepeatScript::HideAndDestroy() {
    _currentState = EOpacityState::Hide;
    _duration = HIDE_TIME;
}

void EffectRepeatScript::UpdateEffect(float duration) {
    _currentState = EOpacityState::Show;
    _duration = duration + EXTRA_TIME;
    GetGameObject().SetActive(true);
}

void EffectRepeatScript::showFrame() {
    brindle::SpriteRenderer* renderer = _myRenderer.Get();
    if (!renderer || _frames.empty()) return;
    if (_currentIndex >= static_cast<int>(_frames.size())) _currentIndex = 0;
    if (_frames[_currentIndex]) renderer->SetSprite(_frames[_currentIndex]);
}

void EffectRepeatScript::Update() {
    const float dt = GetScene().GetTime().DeltaTime();
    _duration -= dt;
    _currentTimer += dt;
    if (_currentTimer >= _frameTime) {
        ++_currentIndex;
        showFrame();
        _currentTimer = 0.0f;
    }
    const brindle::SpriteRenderer* renderer = _myRenderer.Get();
    const float alpha = renderer ? renderer->GetColor().a : 1.0f;
    if (_currentState == EOpacityState::Hide && alpha <= 0.0f) _currentState = EOpacityState::None;
    if (_currentState == EOpacityState::Show && alpha >= 1.0f) _currentState = EOpacityState::None;
    if (_duration <= 0.0f && alpha > 0.0f) _currentState = EOpacityState::Hide;
    if (_duration <= 0.0f && !_dontDestroy) EffectsManager::Release(GetGameObject());
}

}  // namespace brindlemark
