/*
 * Connects the grid component to LayoutCalculator, which does the arithmetic for both measuring
 * and placing. Both go through settings(), so they work from the same values, and the children are
 * gathered anew for each calculation.
 */
#include "engine/ui/grid_layout_group.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/layout_signature.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brindle {

// Must list the same fields as settings(): one left out here could change without altering the
// signature.
void GridLayoutGroup::AddLayoutInputs(LayoutSignature& signature) const {
    const GridLayoutSettings s = settings();
    signature.Add(s.Padding);
    signature.Add(s.CellSize);
    signature.Add(s.Spacing);
    signature.Add(s.StartCorner);
    signature.Add(s.StartVertical);
    signature.Add(s.ChildAlignment);
    signature.Add(s.Constraint);
    signature.Add(s.ConstraintCount);
}

GridLayoutSettings GridLayoutGroup::settings() const {
    GridLayoutSettings s;
    s.Padding = Padding;
    s.CellSize = CellSize;
    s.Spacing = Spacing;
    s.StartCorner = StartCorner;
    s.StartVertical = StartVertical;
    s.ChildAlignment = ChildAlignment;
    s.Constraint = Constraint;
    s.ConstraintCount = ConstraintCount;
    return s;
}

LayoutSizes GridLayoutGroup::sizes() const {
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    // Without a RectTransform the width counts as 0.
    const float width = own ? own->Size().x : 0.0f;
    return LayoutCalculator::GridSizes(settings(), static_cast<int>(LayoutChildren().size()), width);
}

void GridLayoutGroup::PlaceChildrenWithin(const Rect& own) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const auto slots = LayoutCalculator::Grid(settings(), own.Size(), static_cast<int>(children.size()));
    // Slots are matched to children by index, so this relies on Grid returning a slot for each
    // child, in order.
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->SetInsetAndSizeWithin(own, 0, slots[i].Inset[0], slots[i].Size[0]);
        children[i]->SetInsetAndSizeWithin(own, 1, slots[i].Inset[1], slots[i].Size[1]);
    }
}

// Each getter call repeats the whole calculation for both axes, while AllSizes needs it once.
float GridLayoutGroup::MinSize(int axis) const { return sizes().Min[axis]; }
float GridLayoutGroup::PreferredSize(int axis) const { return sizes().Preferred[axis]; }

}  // namespace brindle
