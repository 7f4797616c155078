#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brindlemark {

/// A one-shot frame animation (shot flashes, explosions): each time its object becomes active it shows its
/// `Sprites` once, `_delay` / `Speed` seconds each, then goes back to its pool (or is destroyed). It runs on the
/// engine's frame time. Template fields: "Sprites" (sprite resource names), "Speed", "Delay".
class EffectScript : public brindle::Component, public brindle::IInjectable {
public:
    /// Sprite resource names of the frames, in order.
    std::vector<std::string> Sprites;
    /// Playback speed factor (default 1).
    float Speed = 1.0f;
    /// Seconds per frame at speed 1 (default 0.1).
    float _delay = 0.1f;

    int CurrentIndex() const { return _currentIndex; }

    void Inject(brindle::Container& container) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    int _currentIndex = 0;
    float _currentTime = 0.0f;
    std::vector<std::shared_ptr<brindle::Sprite>> _frames;
};

}  // namespace brindlemark
