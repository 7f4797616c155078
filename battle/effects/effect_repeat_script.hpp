#pragma once

#include "battle/effects/e_opacity_state.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brindle {
class SpriteRenderer;
}

namespace brindlemark {

/// A looping frame animation with a life time (elemental auras, ice traps, poison under roots): it shows its
/// `Sprites` one after the other at `FPS` frames per second on its object's sprite renderer, and when its time
/// is up it goes back to its pool (or is destroyed), unless `_dontDestroy` keeps it. It runs on the engine's
/// frame time, so it stands still while game time is stopped. Template fields: "FPS", "DontDestroy", "Sprites"
/// (sprite resource names).
class EffectRepeatScript : public brindle::Component, public brindle::IInjectable {
public:
    /// Seconds added to every life time given to Init and UpdateEffect.
    static constexpr float EXTRA_TIME = 0.1f;
    /// Seconds HideAndDestroy leaves the effect.
    static constexpr float HIDE_TIME = 2.1f;

    /// Frames per second (default 12).
    float FPS = 12.0f;
    /// Kept when its time is up (default false).
    bool _dontDestroy = false;
    /// Sprite resource names of the frames, in order.
    std::vector<std::string> Sprites;

    /// Starts a life of duration + EXTRA_TIME seconds from its first frame, showing, in opaque white.
    void Init(float duration);
    /// Hides and lets it end when its remaining time runs out.
    void Hide();
    /// Hides and ends it HIDE_TIME seconds from now.
    void HideAndDestroy();
    /// Shows it again (reactivated) for duration + EXTRA_TIME seconds.
    void UpdateEffect(float duration);

    /// Frames made in code, in place of those named by `Sprites`.
    void SetFrames(std::vector<std::shared_ptr<brindle::Sprite>> frames) { _frames = std::move(frames); }

    EOpacityState State() const { return _currentState; }
    /// Seconds of life left.
    float TimeLeft() const { return _duration; }
    int CurrentIndex() const { return _currentIndex; }

    void Inject(brindle::Container& container) override;

protected:
    void Update() override;

private:
    void showFrame();

    EOpacityState _currentState = EOpacityState::None;
    float _duration = 0.0f;
    float _currentTimer = 0.0f;
    float _frameTime = 1.0f / 12.0f;
    int _currentIndex = 0;
    brindle::Ref<brindle::SpriteRenderer> _myRenderer;
    std::vector<std::shared_ptr<brindle::Sprite>> _frames;
};

}  // namespace brindlemark
