/*
 * Keeps a number within a range, shows it through the anchors of a fill and a handle, and sets it
 * from the pointer. Pointer input becomes a fraction of the track, then a value, and goes through
 * SetValue, which reports changes. SetRange and Start take the silent path, SetValueWithoutNotify.
 */
#include "engine/ui/slider.hpp"

#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_method_registry.hpp"

#include <algorithm>
#include <cstdio>

namespace brindle {

float Slider::clamp(float v) const {
    // The limits may be given in descending order, but std::clamp requires low <= high.
    const float low = std::min(MinValue, MaxValue);
    const float high = std::max(MinValue, MaxValue);
    v = std::clamp(v, low, high);
    return WholeNumbers ? RoundHalfEven(v) : v;
}

void Slider::SetValue(float v) {
    const float next = clamp(v);
    // Compared after clamping and rounding, so a drag that stays within one whole-number step
    // reports nothing.
    const bool changed = next != value;
    value = next;
    UpdateVisuals();
    if (!changed) return;
    // A listener may destroy this slider; the reference is tested before any member is used again.
    const Ref<Slider> self = this;
    OnValueChanged.Invoke(value);
    if (!self || ChangeMethods.empty()) return;
    char text[32];
    // Reads the value after the listeners have run, so one set by a listener is what the methods
    // receive. The format keeps six significant digits.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    const std::vector<std::string> arguments(ChangeMethods.size(), text);
    UiMethodRegistry::InvokeAll(methods, ChangeTargets, ChangeMethods, arguments, GetGameObject().Name());
}

void Slider::Inject(Container& container) {
    // A registry given earlier through SetMethods is kept.
    if (!methods) methods = container.TryResolve<UiMethodRegistry>();
}

void Slider::SetValueWithoutNotify(float v) {
    value = clamp(v);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (MaxValue == MinValue) return 0;
    // Also works for a descending range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(MinValue + (MaxValue - MinValue) * fraction); }

void Slider::SetRange(float minValue, float maxValue) {
    MinValue = minValue;
    MaxValue = maxValue;
    SetValueWithoutNotify(value);
}

void Slider::Start() { SetValueWithoutNotify(value); }

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool reverse = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    const int axis = Direction == SliderDirection::BottomToTop || Direction == SliderDirection::TopToBottom ? 1 : 0;
    if (RectTransform* fill = FillRect.Get()) {
        Vector2 lo{0, 0};
        // One edge of the full rectangle is moved. At t = 0.25 a forward fill spans 0 to 0.25, a
        // reversed one 0.75 to 1.
        Vector2 hi{1, 1};
        (axis == 0 ? (reverse ? lo.x : hi.x) : (reverse ? lo.y : hi.y)) = reverse ? 1 - t : t;
        fill->AnchorMin = lo;
        fill->AnchorMax = hi;
    }
    if (RectTransform* handle = HandleRect.Get()) {
        // Starts from the present anchors so that those across the slider's axis are kept.
        Vector2 lo = handle->AnchorMin;
        Vector2 hi = handle->AnchorMax;
        const float at = reverse ? 1 - t : t;
        if (axis == 0) {
            lo.x = hi.x = at;
        } else {
            lo.y = hi.y = at;
        }
        handle->AnchorMin = lo;
        handle->AnchorMax = hi;
    }
}

void Slider::setFromPointer(const PointerEventData& data) {
    // The fill's parent is the track the value runs along; without a fill, the slider itself.
    RectTransform* track = FillRect.Get() ? FillRect.Get()->ParentRect() : nullptr;
    if (!track) track = GetGameObject().GetComponent<RectTransform>();
    if (!track) return;
    const Vector2 local = track->GetTransform().InverseTransformPoint({data.Position.x, data.Position.y, 0}).XY();
    const Rect r = track->LocalRect();
    const bool vertical = Direction == SliderDirection::BottomToTop || Direction == SliderDirection::TopToBottom;
    const float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    // The rectangle starts at -pivot x size, so its origin is subtracted. For a width of 200 and a
    // centred pivot, local x = 50 gives (50 + 100) / 200 = 0.75, or 0.25 when running right to
    // left.
    float t = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    if (Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable()) return;
    setPressed(true);
    setFromPointer(data);
}

// Not tied to IsInteractable, so a widget switched off during a press is still released.
void Slider::OnPointerUp(PointerEventData&) { setPressed(false); }

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) setFromPointer(data);
}

}  // namespace brindle
