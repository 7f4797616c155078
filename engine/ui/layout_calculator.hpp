#pragma once

#include "engine/core/rect.hpp"
#include "engine/core/vector2.hpp"
#include "engine/ui/ui_align.hpp"

#include <vector>

namespace brindle {

/// Layout sizes of one element along both axes (index 0 = width, 1 = height), in canvas units.
struct LayoutSizes {
    float Min[2] = {0, 0};
    float Preferred[2] = {0, 0};
    /// Share of the surplus space; 0 takes none.
    float Flexible[2] = {0, 0};
};

/// Inner margins of a layout group, in canvas units.
struct LayoutPadding {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
};

/// What a layout group decides for one child: the distance of its edges from the group's left and top sides and,
/// where the group controls it, its size.
struct LayoutSlot {
    /// [0] from the left side, [1] downwards from the top side.
    float Inset[2] = {0, 0};
    float Size[2] = {0, 0};
    /// Whether the group sets the size on that axis; otherwise the child keeps its own.
    bool SetsSize[2] = {false, false};
};

/// One child as the layout sees it.
struct LayoutChild {
    LayoutSizes Sizes;
    /// The child's current width and height (kept where the group does not control the size).
    Vector2 CurrentSize;
};

/// Settings of a horizontal or vertical layout group.
struct LinearLayoutSettings {
    /// true: children stacked top to bottom; false: left to right.
    bool Vertical = false;
    LayoutPadding Padding;
    /// Gap between neighbours along the stacking axis.
    float Spacing = 0;
    UiAlign ChildAlignment = UiAlign::UpperLeft;
    /// The group sets the children's width / height from their layout sizes.
    bool ControlWidth = false;
    bool ControlHeight = false;
    /// Every child counts as flexible (at least 1) on that axis.
    bool ForceExpandWidth = true;
    bool ForceExpandHeight = true;
};

/// Which corner the first cell takes.
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
/// How many cells a row or column holds.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Settings of a grid layout group.
struct GridLayoutSettings {
    LayoutPadding Padding;
    /// Size of every cell.
    Vector2 CellSize{100, 100};
    Vector2 Spacing;
    GridCorner StartCorner = GridCorner::UpperLeft;
    /// true: cells fill columns first; false: rows first.
    bool StartVertical = false;
    UiAlign ChildAlignment = UiAlign::UpperLeft;
    GridConstraint Constraint = GridConstraint::Flexible;
    /// Columns or rows for the fixed constraints (at least 1).
    int ConstraintCount = 2;
};

/// The arithmetic of the layout groups on plain values; the components feed it and apply its slots.
class LayoutCalculator {
public:
    /// The group's own layout sizes (children plus padding and spacing).
    static LayoutSizes LinearSizes(const LinearLayoutSettings& settings, const std::vector<LayoutChild>& children);
    /// Slots of the children inside a group rectangle of the given size.
    static std::vector<LayoutSlot> Linear(const LinearLayoutSettings& settings, Vector2 groupSize,
                                          const std::vector<LayoutChild>& children);
    /// The grid's own layout sizes; the preferred height of a flexible grid depends on its current width.
    static LayoutSizes GridSizes(const GridLayoutSettings& settings, int childCount, float groupWidth);
    static std::vector<LayoutSlot> Grid(const GridLayoutSettings& settings, Vector2 groupSize, int childCount);
};

}  // namespace brindle
