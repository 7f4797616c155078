/*
 * Works out the sizes and child positions of layout groups with functions that keep no state. For
 * linear groups, childSizes settles what each child asks for, totals combines the children, and
 * linearAxis shares out the space one axis at a time; LinearSizes reports the same totals, so a
 * group's requested size matches the way it places children. Grids derive column and row counts
 * from the constraint and turn each child's index into a cell. Insets on the vertical axis grow
 * downwards from the top.
 */
#include "engine/ui/layout_calculator.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace brindle {
namespace {

// Sizes of one child or, from totals, of the whole group with its padding. flexible is a weight
// for sharing surplus, not a length.
struct AxisSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

float padding(const LayoutPadding& p, int axis) { return axis == 0 ? p.Left + p.Right : p.Top + p.Bottom; }
float paddingStart(const LayoutPadding& p, int axis) { return axis == 0 ? p.Left : p.Top; }
float component(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
// The factor multiplies leftover space: 0 keeps a block at the start, 1 pushes it to the end.
float alignmentOn(UiAlign align, int axis) { return axis == 0 ? HorizontalFactor(align) : VerticalFactor(align); }

// Where a block of the given size (padding excluded) starts on an axis of the group, after alignment.
float startOffset(const LayoutPadding& p, UiAlign align, float groupSize, int axis, float requiredWithoutPadding) {
    // A block of 100 in a group of 200 with padding 10 and 10 leaves 80, so a factor of 0.5 starts
    // it at 10 + 40 = 50. A block that is too large makes the surplus negative, and a centred one
    // then sticks out on both sides.
    const float surplus = groupSize - (requiredWithoutPadding + padding(p, axis));
    return paddingStart(p, axis) + surplus * alignmentOn(align, axis);
}

AxisSizes childSizes(const LinearLayoutSettings& s, const LayoutChild& child, int axis) {
    const bool control = axis == 0 ? s.ControlWidth : s.ControlHeight;
    const bool expand = axis == 0 ? s.ForceExpandWidth : s.ForceExpandHeight;
    AxisSizes sizes;
    if (control) {
        sizes.min = child.Sizes.Min[axis];
        // Preferred is never below min, which the interpolation in linearAxis depends on.
        sizes.preferred = std::max(sizes.min, child.Sizes.Preferred[axis]);
        sizes.flexible = child.Sizes.Flexible[axis];
    } else {
        // A child whose size the group leaves alone takes exactly its current size.
        sizes.min = sizes.preferred = component(child.CurrentSize, axis);
    }
    // This also applies to children whose size is not controlled: their slot grows, while the
    // child keeps its size and is aligned within the slot.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

AxisSizes totals(const LinearLayoutSettings& s, const std::vector<LayoutChild>& children, int axis) {
    const float pad = padding(s.Padding, axis);
    const bool along = axis == (s.Vertical ? 1 : 0);
    AxisSizes total{pad, pad, 0};
    for (const LayoutChild& child : children) {
        const AxisSizes c = childSizes(s, child, axis);
        // Sizes add up along the stacking axis, while across it the largest child decides.
        if (along) {
            total.min += c.min + s.Spacing;
            total.preferred += c.preferred + s.Spacing;
            total.flexible += c.flexible;
        } else {
            total.min = std::max(total.min, c.min + pad);
            total.preferred = std::max(total.preferred, c.preferred + pad);
            total.flexible = std::max(total.flexible, c.flexible);
        }
    }
    if (along && !children.empty()) {
        // The loop added a gap after each child, so the last one is taken back: three children of
        // 50 with spacing 10 and padding 5 + 5 give 10 + 180 - 10 = 180.
        total.min -= s.Spacing;
        total.preferred -= s.Spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void linearAxis(const LinearLayoutSettings& s, Vector2 groupSize, const std::vector<LayoutChild>& children, int axis,
                std::vector<LayoutSlot>& slots) {
    const float size = component(groupSize, axis);
    const bool control = axis == 0 ? s.ControlWidth : s.ControlHeight;
    const float alignment = alignmentOn(s.ChildAlignment, axis);
    const bool along = axis == (s.Vertical ? 1 : 0);

    // Across the stacking direction each child is placed on its own, without regard to its
    // neighbours.
    if (!along) {
        const float inner = size - padding(s.Padding, axis);
        for (size_t i = 0; i < children.size(); ++i) {
            const AxisSizes c = childSizes(s, children[i], axis);
            // A flexible child may fill the inner space, others stop at their preferred size, and
            // min wins even if it overflows. With min 20 and preferred 50, an inner space of 80
            // gives 80 or 50, and one of 10 gives 20.
            const float upper = c.flexible > 0 ? size : c.preferred;
            const float required = inner < c.min ? c.min : (inner > upper ? upper : inner);
            const float start = startOffset(s.Padding, s.ChildAlignment, size, axis, required);
            LayoutSlot& slot = slots[i];
            if (control) {
                slot.Inset[axis] = start;
                slot.Size[axis] = required;
                slot.SetsSize[axis] = true;
            } else {
                // SetsSize stays false, so only the position is decided: the child's current size
                // is aligned inside the space reserved for it.
                slot.Inset[axis] = start + (required - component(children[i].CurrentSize, axis)) * alignment;
            }
        }
        return;
    }

    const AxisSizes total = totals(s, children, axis);
    float pos = paddingStart(s.Padding, axis);
    float flexibleMultiplier = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // With no flexible child the block as a whole is aligned. Otherwise the surplus is split
        // by weight and the children fill the group: 60 over weights 1 and 2 gives a multiplier of
        // 20, so they gain 20 and 40.
        if (total.flexible == 0) {
            pos = startOffset(s.Padding, s.ChildAlignment, size, axis, total.preferred - padding(s.Padding, axis));
        } else {
            flexibleMultiplier = surplus / total.flexible;
        }
    }
    // Below the preferred total all children shrink by the same share of their range: a size of
    // 150 between min 100 and preferred 200 gives 0.5. Below min it stays 0 and the children
    // overflow. The test avoids dividing by zero when both totals are equal.
    float minToPreferred = 0;
    if (total.min != total.preferred)
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);

    for (size_t i = 0; i < children.size(); ++i) {
        const AxisSizes c = childSizes(s, children[i], axis);
        const float childSize = c.min + (c.preferred - c.min) * minToPreferred + c.flexible * flexibleMultiplier;
        LayoutSlot& slot = slots[i];
        if (control) {
            slot.Inset[axis] = pos;
            slot.Size[axis] = childSize;
            slot.SetsSize[axis] = true;
        } else {
            slot.Inset[axis] = pos + (childSize - component(children[i].CurrentSize, axis)) * alignment;
        }
        // Advances by the slot and not by the child's own size, so an uncontrolled child still
        // uses up its whole share.
        pos += childSize + s.Spacing;
    }
}

// Three cells of 100 with spacing 10 span 320. The zero case keeps an empty grid from counting a
// negative gap.
float span(int count, float cell, float spacing) {
    return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * spacing : 0.0f;
}

// Rounds up for counts of zero or more: 7 children in rows of 3 need 3 rows.
int ceilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

int fittingCells(float size, float pad, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // One spacing is added because n cells have only n - 1 gaps: 320 with cells of 100 and spacing
    // 10 gives 330 / 110 = 3. The small constant keeps rounding from losing a cell that just fits,
    // and one cell is reported even when none fits.
    return std::max(1, static_cast<int>(std::floor((size - pad + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

LayoutSizes LayoutCalculator::LinearSizes(const LinearLayoutSettings& settings,
                                          const std::vector<LayoutChild>& children) {
    LayoutSizes sizes;
    for (int axis = 0; axis < 2; ++axis) {
        const AxisSizes t = totals(settings, children, axis);
        sizes.Min[axis] = t.min;
        sizes.Preferred[axis] = t.preferred;
        sizes.Flexible[axis] = t.flexible;
    }
    return sizes;
}

// Each pass writes only its own axis of the slots, so the order of the two does not matter.
std::vector<LayoutSlot> LayoutCalculator::Linear(const LinearLayoutSettings& settings, Vector2 groupSize,
                                                 const std::vector<LayoutChild>& children) {
    std::vector<LayoutSlot> slots(children.size());
    linearAxis(settings, groupSize, children, 0, slots);
    linearAxis(settings, groupSize, children, 1, slots);
    return slots;
}

LayoutSizes LayoutCalculator::GridSizes(const GridLayoutSettings& s, int childCount, float groupWidth) {
    const int count = std::max(1, s.ConstraintCount);
    int minColumns = 0;
    int preferredColumns = 0;
    int rows = 0;
    switch (s.Constraint) {
        case GridConstraint::FixedColumnCount:
            minColumns = preferredColumns = count;
            rows = ceilDiv(childCount, count);
            break;
        case GridConstraint::FixedRowCount:
            minColumns = preferredColumns = ceilDiv(childCount, count);
            rows = count;
            break;
        case GridConstraint::Flexible:
            minColumns = childCount > 0 ? 1 : 0;
            // The preferred width aims at a roughly square grid: 7 children ask for 3 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(childCount))));
            // The rows follow from the current width and not from the preferred columns, so the
            // width must be settled before this height is used. Ten children at three per row need
            // 4 rows.
            rows = ceilDiv(childCount, fittingCells(groupWidth, padding(s.Padding, 0), s.CellSize.x, s.Spacing.x));
            break;
    }
    LayoutSizes sizes;
    sizes.Min[0] = padding(s.Padding, 0) + span(minColumns, s.CellSize.x, s.Spacing.x);
    sizes.Preferred[0] = padding(s.Padding, 0) + span(preferredColumns, s.CellSize.x, s.Spacing.x);
    sizes.Min[1] = sizes.Preferred[1] = padding(s.Padding, 1) + span(rows, s.CellSize.y, s.Spacing.y);
    return sizes;
}

std::vector<LayoutSlot> LayoutCalculator::Grid(const GridLayoutSettings& s, Vector2 groupSize, int childCount) {
    std::vector<LayoutSlot> slots;
    // Besides saving work, this keeps the upper bounds of the clamps below from falling under 1.
    if (childCount <= 0) return slots;
    const int count = std::max(1, s.ConstraintCount);
    int cellsX = 1;
    int cellsY = 1;
    switch (s.Constraint) {
        case GridConstraint::FixedColumnCount:
            cellsX = count;
            cellsY = std::max(1, ceilDiv(childCount, count));
            break;
        case GridConstraint::FixedRowCount:
            cellsY = count;
            cellsX = std::max(1, ceilDiv(childCount, count));
            break;
        case GridConstraint::Flexible:
            cellsX = fittingCells(groupSize.x, padding(s.Padding, 0), s.CellSize.x, s.Spacing.x);
            cellsY = fittingCells(groupSize.y, padding(s.Padding, 1), s.CellSize.y, s.Spacing.y);
            break;
    }
    const int perMainAxis = s.StartVertical ? cellsY : cellsX;
    int actualX = 0;
    int actualY = 0;
    if (!s.StartVertical) {
        // Counts the cells really in use, so that alignment moves the occupied block and not the
        // empty room: 2 children with space for 5 columns count as 2 columns.
        actualX = std::clamp(cellsX, 1, childCount);
        actualY = std::clamp(cellsY, 1, ceilDiv(childCount, perMainAxis));
    } else {
        actualY = std::clamp(cellsY, 1, childCount);
        actualX = std::clamp(cellsX, 1, ceilDiv(childCount, perMainAxis));
    }
    const float startX =
        startOffset(s.Padding, s.ChildAlignment, groupSize.x, 0, span(actualX, s.CellSize.x, s.Spacing.x));
    const float startY =
        startOffset(s.Padding, s.ChildAlignment, groupSize.y, 1, span(actualY, s.CellSize.y, s.Spacing.y));
    const bool fromRight = s.StartCorner == GridCorner::UpperRight || s.StartCorner == GridCorner::LowerRight;
    const bool fromBottom = s.StartCorner == GridCorner::LowerLeft || s.StartCorner == GridCorner::LowerRight;

    slots.resize(static_cast<size_t>(childCount));
    for (int i = 0; i < childCount; ++i) {
        // With rows filled first and 3 columns, child 4 lands in column 1 of row 1, both counted
        // from 0.
        int x = s.StartVertical ? i / perMainAxis : i % perMainAxis;
        int y = s.StartVertical ? i % perMainAxis : i / perMainAxis;
        // Mirrors the cell within the occupied block, so of 3 columns the first child takes column
        // 2 and a partly filled last row leaves its gap on the left.
        if (fromRight) x = actualX - 1 - x;
        if (fromBottom) y = actualY - 1 - y;
        LayoutSlot& slot = slots[static_cast<size_t>(i)];
        slot.Inset[0] = startX + (s.CellSize.x + s.Spacing.x) * static_cast<float>(x);
        slot.Inset[1] = startY + (s.CellSize.y + s.Spacing.y) * static_cast<float>(y);
        slot.Size[0] = s.CellSize.x;
        slot.Size[1] = s.CellSize.y;
        // A grid imposes its cell size on both axes; the children's own layout sizes play no part.
        slot.SetsSize[0] = slot.SetsSize[1] = true;
    }
    return slots;
}

}  // namespace brindle
