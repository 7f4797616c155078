/*
 * Gives graphics a cached RectTransform, a combined draw colour and a rectangular hit test.
 */
#include "engine/ui/graphic.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brindle {

RectTransform* Graphic::GetRectTransform() const {
    if (RectTransform* cached = rect.Get()) return cached;
    rect = GetGameObject().GetComponent<RectTransform>();
    return rect.Get();
}

void Graphic::Awake() {
    if (!GetRectTransform()) GetGameObject().AddComponent<RectTransform>();
}

Color Graphic::DrawnColor(float alpha) const {
    Color color = Tint * StateTint;
    // Scales only the alpha channel: a colour with alpha 0.8 under groups at 0.5 is drawn at 0.4.
    color.a *= alpha;
    return color;
}

bool Graphic::HitsLocalPoint(Vector2 local) const {
    const RectTransform* rect = GetRectTransform();
    return rect && rect->LocalRect().Contains(local);
}

}  // namespace brindle
