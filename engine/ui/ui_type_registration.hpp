#pragma once

namespace brindle {

class TypeRegistry;

/// Registers every widget component with its template fields: RectTransform, Canvas, CanvasGroup, Mask, Image,
/// Text, Button, Slider, ScrollRect, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, LayoutElement,
/// ContentSizeFitter and PointerEventRelay, each under its class name. Enumerations accept their names
/// ("Sliced", "Radial360", "MiddleCenter") or numbers. Call once at start-up.
void registerEngineUiTypes(TypeRegistry& registry);

}  // namespace brindle
