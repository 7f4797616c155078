#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/i_drag_handler.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

#include <string>
#include <vector>

namespace brindle {

class GameObject;
class RectTransform;
class UiMethodRegistry;
class TypeRegistry;

/// Which way a slider's value grows.
enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// A value between MinValue and MaxValue shown by a fill rectangle (its anchors stretch from the start to the
/// value) and a handle (anchored at the value). While interactable, pressing or dragging on it sets the value from
/// the pointer's place in the fill's parent rectangle (or the slider's own). OnValueChanged reports each change,
/// then the template-bound calls (ChangeTargets / ChangeMethods), which receive the new value as their argument
/// (decimal text).
class Slider : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IDragHandler,
               public IInjectable {
public:
    Ref<RectTransform> FillRect;
    Ref<RectTransform> HandleRect;
    SliderDirection Direction = SliderDirection::LeftToRight;
    float MinValue = 0;
    float MaxValue = 1;
    /// Values are rounded to whole numbers (halves to even).
    bool WholeNumbers = false;
    UiEvent<float> OnValueChanged;
    std::vector<Ref<GameObject>> ChangeTargets;
    std::vector<std::string> ChangeMethods;

    float Value() const { return value; }
    /// Sets the value (clamped, rounded when whole), updates the fill and handle and reports a change.
    void SetValue(float v);
    /// As SetValue without reporting.
    void SetValueWithoutNotify(float v);
    /// The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    /// Changes the range (the value is clamped into it without a report), as the health bars do.
    void SetRange(float minValue, float maxValue);

    /// Places the fill and handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void Inject(Container& container) override;
    /// Uses this registry for the bound calls (not owned).
    void SetMethods(const UiMethodRegistry* registry) { methods = registry; }

protected:
    void Start() override;

private:
    friend void registerEngineUiTypes(TypeRegistry&);
    float clamp(float v) const;
    void setFromPointer(const PointerEventData& data);
    float value = 0;
    const UiMethodRegistry* methods = nullptr;
};

}  // namespace brindle
