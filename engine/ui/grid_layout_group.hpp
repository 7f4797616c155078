#pragma once

#include "engine/ui/layout_group.hpp"

namespace brindle {

/// Places the children in cells of one size, row by row (or column by column) from a start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize{100, 100};
    Vector2 Spacing;
    GridCorner StartCorner = GridCorner::UpperLeft;
    /// Fill columns first instead of rows.
    bool StartVertical = false;
    GridConstraint Constraint = GridConstraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount); at least 1.
    int ConstraintCount = 2;

    void PlaceChildrenWithin(const Rect& own) override;
    void AddLayoutInputs(LayoutSignature& signature) const override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return 0; }
    LayoutSizes AllSizes() const override { return sizes(); }

private:
    GridLayoutSettings settings() const;
    LayoutSizes sizes() const;
};

}  // namespace brindle
