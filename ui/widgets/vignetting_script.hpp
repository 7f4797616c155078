#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class SpriteRenderer;
class UiSystem;
}  // namespace brindle

namespace brindlemark {

/// The border shown during the tactical pause: stretched from the 16:9 reference to the screen's aspect at its
/// first frame, faded in or out over one second of real time by SetActive (so it fades while game time stops).
class VignettingScript : public brindle::Component, public brindle::IInjectable {
public:
    /// The reference canvas, in canvas units.
    static constexpr float STANDART_W = 1920.0f;
    static constexpr float STANDART_H = 1080.0f;

    void Inject(brindle::Container& container) override;
    /// The screen size in pixels, for tests and scenes without an interface system.
    void SetScreenSize(int width, int height) {
        _screenWidth = width;
        _screenHeight = height;
    }

    /// Starts fading in (true) or out (false) from the alpha shown now.
    void SetActive(bool state);

protected:
    void Start() override;
    void Update() override;

private:
    brindle::UiSystem* _ui = nullptr;
    int _screenWidth = 0;
    int _screenHeight = 0;
    bool _direction = false;
    brindle::Ref<brindle::SpriteRenderer> _myRenderer;
    bool _stopAnimation = true;
};

}  // namespace brindlemark
