/*
 * Fades a border sprite in and out and widens it to fit the screen. SetActive chooses the
 * direction and clears the stop flag; Update then moves the alpha each frame until it reaches a
 * limit and sets the flag again. Start sets the width and caches the renderer.
 */
#include "ui/widgets/vignetting_script.hpp"

#include "engine/di/container.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace brindlemark {

void VignettingScript::Inject(brindle::Container& container) { _ui = container.TryResolve<brindle::UiSystem>(); }

void VignettingScript::Start() {
    int width = _screenWidth;
    int height = _screenHeight;
    // A size given through SetScreenSize wins, but only if both sides are positive; otherwise both
    // come from the interface system.
    if ((width <= 0 || height <= 0) && _ui) {
        width = _ui->ScreenWidth();
        height = _ui->ScreenHeight();
    }
    if (width > 0 && height > 0) {
        // For example, 2400x1080 gives 1.25 / 1 = 1.25, and 1440x1080 gives 0.75.
        const float scaleX = (static_cast<float>(width) / STANDART_W) / (static_cast<float>(height) / STANDART_H);
        GetTransform().SetLocalScale({scaleX, 1.0f, 1.0f});
    }
    _myRenderer = GetGameObject().GetComponent<brindle::SpriteRenderer>();
}

void VignettingScript::SetActive(bool state) {
    _direction = state;
    _stopAnimation = false;
    brindle::SpriteRenderer* renderer = _myRenderer.Get();
    // Covers a call made before Start has cached the renderer.
    if (!renderer) renderer = GetGameObject().GetComponent<brindle::SpriteRenderer>();
    if (!renderer) return;
    _myRenderer = renderer;
    renderer->SetEnabled(true);
    if (renderer->GetColor().a < 0.0f) renderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
}

void VignettingScript::Update() {
    brindle::SpriteRenderer* renderer = _myRenderer.Get();
    if (_stopAnimation || !renderer) return;
    brindle::Color color = renderer->GetColor();
    const float step = GetScene().GetTime().UnscaledDeltaTime();
    // Turning back at alpha 0.4 therefore takes 0.4 seconds to fade out.
    color.a += _direction ? step : -step;
    if (_direction && color.a >= 1.0f) {
        color.a = 1.0f;
        _stopAnimation = true;
    } else if (!_direction && color.a <= 0.0f) {
        color.a = 0.0f;
        renderer->SetEnabled(false);
        _stopAnimation = true;
    }
    renderer->SetColor(color);
}

}  // namespace brindlemark
