#include "engine/ui/linear_layout_group.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brindle {
namespace {

std::vector<LayoutChild> describe(const std::vector<RectTransform*>& children) {
    std::vector<LayoutChild> out;
    out.reserve(children.size());
    for (const RectTransform* child : children) out.push_back({LayoutGroup::SizesOf(*child), child->Size()});
    return out;
}

void applyAxis(const std::vector<RectTransform*>& children, const std::vector<LayoutSlot>& slots, int axis) {
    for (size_t i = 0; i < children.size(); ++i) {
        if (slots[i].SetsSize[axis]) {
            children[i]->SetInsetAndSizeFromParentEdge(axis, slots[i].Inset[axis], slots[i].Size[axis]);
        } else {
            children[i]->SetInsetFromParentEdge(axis, slots[i].Inset[axis]);
        }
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

LayoutSizes LinearLayoutGroup::totals() const {
    return LayoutCalculator::LinearSizes(settings(), describe(LayoutChildren()));
}

void LinearLayoutGroup::PlaceChildren() {
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (!own) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    const Vector2 size = own->Size();
    // Widths first: a wrapped text's preferred height depends on the width it gets.
    applyAxis(children, LayoutCalculator::Linear(settings(), size, describe(children)), 0);
    applyAxis(children, LayoutCalculator::Linear(settings(), size, describe(children)), 1);
}

float LinearLayoutGroup::MinSize(int axis) const { return totals().Min[axis]; }
float LinearLayoutGroup::PreferredSize(int axis) const { return totals().Preferred[axis]; }
float LinearLayoutGroup::FlexibleSize(int axis) const { return totals().Flexible[axis]; }

}  // namespace brindle
