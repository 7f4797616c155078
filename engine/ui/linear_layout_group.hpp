#pragma once

#include "engine/ui/layout_group.hpp"

namespace brindle {

/// Places the children in one row (HorizontalLayoutGroup) or one column (VerticalLayoutGroup): each child
/// gets its minimum, then up to its preferred size, then a share of what is left by its flexible size.
class LinearLayoutGroup : public LayoutGroup {
public:
    /// Gap between neighbours in canvas units.
    float Spacing = 0;
    /// The group sets the children's width / height (otherwise they keep theirs and are aligned).
    bool ControlChildWidth = true;
    bool ControlChildHeight = true;
    /// Every child counts as flexible on that axis.
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;

    void PlaceChildrenWithin(const Rect& own) override;
    void AddLayoutInputs(LayoutSignature& signature) const override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;
    LayoutSizes AllSizes() const override { return totals(); }

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical(vertical) {}

private:
    LinearLayoutSettings settings() const;
    LayoutSizes totals() const;
    bool vertical;
};

}  // namespace brindle
