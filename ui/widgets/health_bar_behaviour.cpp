/*
 * Polls the slider on each update and picks the fill sprite only when the value has moved: with a
 * maximum of 10, 7 gives the part-filled sprite and 10 the full one.
 */
#include "ui/widgets/health_bar_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"

namespace brindlemark {

void HealthBarBehaviour::Update() {
    const brindle::Slider* slider = GetGameObject().GetComponent<brindle::Slider>();
    if (!slider || slider->Value() == _lastValue) return;
    _lastValue = slider->Value();
    if (brindle::Image* fill = FillImage.Get())
        fill->SpriteKey = _lastValue < slider->MaxValue ? PartFillSprite : FullFillSprite;
}

}  // namespace brindlemark
