#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/i_layout_element.hpp"
#include "engine/ui/layout_calculator.hpp"

#include <vector>

namespace brindle {

class LayoutSignature;
class RectTransform;

/// Base of the components that place their object's children: every active child with a RectTransform that does
/// not ignore layout, in child order. The canvas pass (or LayoutRebuilder) asks the group to place its children
/// each time it lays out the object; the group also reports its own sizes to the layout above it.
class LayoutGroup : public Component, public ILayoutElement {
public:
    LayoutPadding Padding;
    UiAlign ChildAlignment = UiAlign::UpperLeft;

    /// Sets the children's anchors, sizes and positions from the current rectangle.
    void PlaceChildren();
    /// The same when the caller knows the group's own local rectangle already (the layout pass).
    virtual void PlaceChildrenWithin(const Rect& own) = 0;
    /// Folds the settings that placing reads into a layout digest (see LayoutSignature).
    virtual void AddLayoutInputs(LayoutSignature& signature) const = 0;

    /// The children that take part, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// Layout sizes of an element from its components (see ILayoutElement), preferred at least min.
    static LayoutSizes SizesOf(const RectTransform& element);
};

}  // namespace brindle
