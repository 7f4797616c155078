/*
 * Gathers the children's sizes, hands them with the group's settings to LayoutCalculator, and
 * writes the resulting slots back to the children's rectangles. Placing runs the whole calculation
 * once for each axis, while the size queries run it through totals without moving anything. The
 * children list, the descriptions and the slots share one index order.
 */
#include "engine/ui/linear_layout_group.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/layout_signature.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brindle {
namespace {

std::vector<LayoutChild> describe(const std::vector<RectTransform*>& children, const Rect& own) {
    std::vector<LayoutChild> out;
    out.reserve(children.size());
    for (const RectTransform* child : children) out.push_back({LayoutGroup::SizesOf(*child), child->SizeWithin(own)});
    return out;
}

void applyAxis(const std::vector<RectTransform*>& children, const std::vector<LayoutSlot>& slots, int axis,
               const Rect& own) {
    for (size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = children[i]->SizeWithin(own);
        // A child whose size the group does not control keeps its present length, read before its
        // anchors are pinned to the edge. One stretched over a parent 200 wide with a SizeDelta of
        // -20 stays 180 wide.
        const float length = slots[i].SetsSize[axis] ? slots[i].Size[axis] : (axis == 0 ? size.x : size.y);
        children[i]->SetInsetAndSizeWithin(own, axis, slots[i].Inset[axis], length);
    }
}

}  // namespace

LinearLayoutSettings LinearLayoutGroup::settings() const {
    LinearLayoutSettings s;
    s.Vertical = vertical;
    s.Padding = Padding;
    s.Spacing = Spacing;
    s.ChildAlignment = ChildAlignment;
    s.ControlWidth = ControlChildWidth;
    s.ControlHeight = ControlChildHeight;
    s.ForceExpandWidth = ChildForceExpandWidth;
    s.ForceExpandHeight = ChildForceExpandHeight;
    return s;
}

// A setting that placing reads must be added here too, or changing it leaves the digest equal and
// the old layout stands.
void LinearLayoutGroup::AddLayoutInputs(LayoutSignature& signature) const {
    const LinearLayoutSettings s = settings();
    signature.Add(s.Vertical);
    signature.Add(s.Padding);
    signature.Add(s.Spacing);
    signature.Add(s.ChildAlignment);
    signature.Add(s.ControlWidth);
    signature.Add(s.ControlHeight);
    signature.Add(s.ForceExpandWidth);
    signature.Add(s.ForceExpandHeight);
}

// Nested groups recurse through SizesOf into their own totals. Nothing is cached, so each
// single-size query measures the subtree again, while AllSizes gets everything from one
// measurement.
LayoutSizes LinearLayoutGroup::totals() const {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return LayoutCalculator::LinearSizes(settings(), describe(LayoutChildren(), rect ? rect->LocalRect() : Rect{}));
}

void LinearLayoutGroup::PlaceChildrenWithin(const Rect& own) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const Vector2 size = own.Size();
    // Widths first: a wrapped text's preferred height depends on the width it gets.
    applyAxis(children, LayoutCalculator::Linear(settings(), size, describe(children, own)), 0, own);
    // Described afresh, because the first description holds heights measured before the new widths
    // were applied.
    applyAxis(children, LayoutCalculator::Linear(settings(), size, describe(children, own)), 1, own);
}

float LinearLayoutGroup::MinSize(int axis) const { return totals().Min[axis]; }
float LinearLayoutGroup::PreferredSize(int axis) const { return totals().Preferred[axis]; }
float LinearLayoutGroup::FlexibleSize(int axis) const { return totals().Flexible[axis]; }

}  // namespace brindle
