/*
 * Sets an element's width, then its height, to the minimum or preferred size its own layout
 * components report, and leaves Unconstrained axes as they are.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brindle {

void ContentSizeFitter::Fit() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect || !Enabled()) return;
    // Width first: a height that follows wrapped text needs the final width.
    if (HorizontalFit != FitMode::Unconstrained) {
        const LayoutSizes sizes = LayoutGroup::SizesOf(*rect);
        rect->SetSizeWithCurrentAnchors(0, HorizontalFit == FitMode::MinSize ? sizes.Min[0] : sizes.Preferred[0]);
    }
    if (VerticalFit != FitMode::Unconstrained) {
        // Asked again instead of reusing the sizes from the width step, because the resize above
        // can change the height the element reports.
        const LayoutSizes sizes = LayoutGroup::SizesOf(*rect);
        rect->SetSizeWithCurrentAnchors(1, VerticalFit == FitMode::MinSize ? sizes.Min[1] : sizes.Preferred[1]);
    }
}

}  // namespace brindle
