/*
 * Turns the sprite names into frames at injection, then shows them one after another with a
 * countdown between steps. Inject fills the frame list that Update reads, and OnEnable rewinds the
 * position so that the same object can play again. Once the index passes the last frame, the
 * object goes to EffectsManager::Release.
 */
#include "battle/effects/effect_script.hpp"

#include "battle/effects/effects_manager.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace brindlemark {

void EffectScript::Inject(brindle::Container& container) {
    _frames.clear();
    if (brindle::SpriteLibrary* library = container.TryResolve<brindle::SpriteLibrary>())
        for (const std::string& key : Sprites) _frames.push_back(library->Get(key));
}

void EffectScript::OnEnable() {
    // A pooled effect used again plays from its first frame, with no delay left over from its last use.
    _currentIndex = 0;
    _currentTime = 0.0f;
}

void EffectScript::Update() {
    if (_currentTime > 0.0f) {
        // Speed scales the countdown: a _delay of 0.1 at Speed 2 runs out after about 0.05
        // seconds.
        _currentTime -= GetScene().GetTime().DeltaTime() * Speed;
        return;
    }
    // Reached after the last frame's delay has run out, so that frame stays visible for its full
    // time. An empty list releases the object on its first update.
    if (_currentIndex >= static_cast<int>(_frames.size())) {
        EffectsManager::Release(GetGameObject());
        return;
    }
    // A null frame leaves the previous sprite showing but still takes up its delay.
    if (auto* renderer = GetGameObject().GetComponent<brindle::SpriteRenderer>(); renderer && _frames[_currentIndex])
        renderer->SetSprite(_frames[_currentIndex]);
    ++_currentIndex;
    _currentTime = _delay;
}

}  // namespace brindlemark
