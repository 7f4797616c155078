#pragma once

#include "engine/scene/ref.hpp"

#include <utility>
#include <vector>

namespace brindle {

class Canvas;
class CanvasGroup;
class Component;
class ContentSizeFitter;
class Graphic;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class Mask;
class ScrollRect;

/// The widget components of one interface object, looked up once and kept by its RectTransform so that layout
/// and drawing passes do not search the object's components again each frame. Each slot holds the object's first
/// component of that kind; handles turn empty when their component is destroyed.
struct UiParts {
    Ref<Canvas> canvas;
    Ref<Graphic> graphic;
    Ref<CanvasGroup> group;
    Ref<Mask> mask;
    Ref<LayoutGroup> layoutGroup;
    Ref<ContentSizeFitter> fitter;
    Ref<ScrollRect> scroll;
    Ref<LayoutElement> layoutElement;
    /// Every component that reports layout sizes, in component order.
    std::vector<std::pair<Ref<Component>, const ILayoutElement*>> layoutSources;
};

}  // namespace brindle
