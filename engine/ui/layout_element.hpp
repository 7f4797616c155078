#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/i_layout_element.hpp"

namespace brindle {

/// Explicit layout sizes of an element, in canvas units; a negative value leaves that size to the element's
/// other components (its image, text or layout group). Priority 1 by default, above the graphics' 0.
class LayoutElement : public Component, public ILayoutElement {
public:
    /// The layout groups above skip this element entirely.
    bool IgnoreLayout = false;
    float MinWidth = -1;
    float MinHeight = -1;
    float PreferredWidth = -1;
    float PreferredHeight = -1;
    float FlexibleWidth = -1;
    float FlexibleHeight = -1;
    int Priority = 1;

    float MinSize(int axis) const override { return axis == 0 ? MinWidth : MinHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth : PreferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? FlexibleWidth : FlexibleHeight; }
    int LayoutPriority() const override { return Priority; }
};

}  // namespace brindle
