/*
 * Checks the arithmetic that turns anchors and layout settings into positions and sizes, without a
 * scene. Anchor placement works in the parent's local space with y up, while group and grid slots
 * are insets counted from the left and top. In the two-element arrays index 0 is the horizontal
 * axis and 1 the vertical. The size calls report what a group asks for, and the slot calls then
 * divide the room it was given.
 */
#include "engine/ui/layout_calculator.hpp"

#include "engine/ui/anchor_math.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(AnchorMathTest, PlacesElementsByAnchorsAndPivot) {
    // Parent 400 x 200 with its pivot in the middle.
    const Rect parent{-200, -100, 400, 200};
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 local, size;
    };
    // Size is the span between the anchors plus the size delta: anchors 0 to 1 across 400 x 200
    // with a delta of (-20, -40) give 380 x 160. Position is measured from the anchor point: the
    // top left (-200, 100) plus (10, -20) gives (-190, 80).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-190, 80}, {100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {380, 160}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, -95}, {400, 30}},
        {{1, 0}, {1, 1}, {1, 0.5f}, {-4, 0}, {60, 0}, {196, 0}, {60, 200}},
    };
    for (const Case& c : cases) {
        const auto placed = AnchorMath::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        EXPECT_EQ(placed.LocalPosition, c.local) << c.local.x << "," << c.local.y;
        EXPECT_EQ(placed.Size, c.size);
        // The reverse calculation must give back the position that was put in.
        EXPECT_EQ(AnchorMath::AnchoredPositionFor(parent, c.anchorMin, c.anchorMax, c.pivot, placed.LocalPosition),
                  c.position);
    }
    const Rect own = AnchorMath::LocalRect({0.25f, 1}, {100, 40});
    // The rect is relative to the pivot: a quarter of 100 lies to its left, and with the pivot at
    // the top all 40 lie below it.
    EXPECT_FLOAT_EQ(own.x, -25);
    EXPECT_FLOAT_EQ(own.y, -40);
}

// Builds a child with the given width figures and a fixed preferred height of 30. The last two
// arguments are its present size, which counts when the group doesn't control the children's
// sizes.
LayoutChild child(float minW, float prefW, float flexW, float w = 0, float h = 0) {
    LayoutChild c;
    c.Sizes.Min[0] = minW;
    c.Sizes.Preferred[0] = prefW;
    c.Sizes.Flexible[0] = flexW;
    c.Sizes.Preferred[1] = 30;
    c.CurrentSize = {w, h};
    return c;
}

TEST(LayoutCalculatorTest, HorizontalGroupSharesWidth) {
    LinearLayoutSettings s;
    s.Padding = {10, 10, 5, 5};
    s.Spacing = 10;
    s.ControlWidth = s.ControlHeight = true;
    s.ForceExpandWidth = false;
    s.ForceExpandHeight = false;
    const std::vector<LayoutChild> children{child(20, 50, 0), child(20, 50, 1), child(0, 100, 0)};

    const LayoutSizes sizes = LayoutCalculator::LinearSizes(s, children);
    // The terms are the three minimum widths, the left and right padding, and two gaps of 10.
    EXPECT_FLOAT_EQ(sizes.Min[0], 20 + 20 + 0 + 20 + 20);
    EXPECT_FLOAT_EQ(sizes.Preferred[0], 50 + 50 + 100 + 20 + 20);
    EXPECT_FLOAT_EQ(sizes.Preferred[1], 40);

    struct Case {
        float width;
        std::vector<float> insets, widths;
    };
    // The children need 80 at least and prefer 240, padding and gaps included. At 300 the spare 60
    // goes to the second child, 50 + 60 = 110. At 160 the group is halfway, (160 - 80) / (240 -
    // 80) = 0.5, so 20 to 50 gives 35 and 0 to 100 gives 50. At 50 the children run past the
    // group's end.
    const Case cases[] = {
        // Surplus goes to the flexible child.
        {300, {10, 70, 190}, {50, 110, 100}},
        // Between minimum and preferred every child gets the same fraction of the way.
        {160, {10, 55, 100}, {35, 35, 50}},
        // Below the minimum everyone stays at the minimum.
        {50, {10, 40, 70}, {20, 20, 0}},
    };
    for (const Case& c : cases) {
        const auto slots = LayoutCalculator::Linear(s, {c.width, 100}, children);
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_FLOAT_EQ(slots[i].Inset[0], c.insets[i]) << c.width << " #" << i;
            EXPECT_FLOAT_EQ(slots[i].Size[0], c.widths[i]) << c.width << " #" << i;
            EXPECT_FLOAT_EQ(slots[i].Inset[1], 5);
            // The height is controlled but not expanded, so a child stays at its preferred 30
            // although 90 are free.
            EXPECT_FLOAT_EQ(slots[i].Size[1], 30);
        }
    }
}

TEST(LayoutCalculatorTest, VerticalGroupAlignsChildrenItDoesNotSize) {
    LinearLayoutSettings s;
    s.Vertical = true;
    s.Spacing = 4;
    s.ChildAlignment = UiAlign::MiddleCenter;
    s.ForceExpandWidth = s.ForceExpandHeight = false;
    const std::vector<LayoutChild> children{child(0, 0, 0, 60, 20), child(0, 0, 0, 100, 30)};
    const auto slots = LayoutCalculator::Linear(s, {200, 100}, children);
    // The block is 54 high in a 100 high group: it starts 23 down.
    EXPECT_FLOAT_EQ(slots[0].Inset[1], 23);
    // 23 + 20 + 4. The first child counts with its present height of 20, not its preferred 30.
    EXPECT_FLOAT_EQ(slots[1].Inset[1], 47);
    // Across the group each child is centred by itself: (200 - 60) / 2 here and (200 - 100) / 2
    // for the next.
    EXPECT_FLOAT_EQ(slots[0].Inset[0], 70);
    EXPECT_FLOAT_EQ(slots[1].Inset[0], 50);
    // The slot gives a position only, so the child keeps the size it has.
    EXPECT_FALSE(slots[0].SetsSize[0]);
    EXPECT_FALSE(slots[0].SetsSize[1]);
}

TEST(LayoutCalculatorTest, GridPlacesCells) {
    struct Case {
        GridLayoutSettings settings;
        Vector2 size;
        int count;
        std::vector<std::pair<float, float>> insets;
    };
    GridLayoutSettings threeColumns;
    threeColumns.CellSize = {100, 50};
    threeColumns.Spacing = {10, 5};
    threeColumns.Padding = {8, 0, 4, 0};
    threeColumns.Constraint = GridConstraint::FixedColumnCount;
    threeColumns.ConstraintCount = 3;
    // The variants are copies of the three-column grid, so they share its cell size, spacing and
    // padding.
    GridLayoutSettings fromLowerRight = threeColumns;
    fromLowerRight.StartCorner = GridCorner::LowerRight;
    GridLayoutSettings columnsFirst = threeColumns;
    columnsFirst.Constraint = GridConstraint::FixedRowCount;
    columnsFirst.ConstraintCount = 2;
    columnsFirst.StartVertical = true;
    GridLayoutSettings flexibleCentred;
    flexibleCentred.CellSize = {100, 100};
    flexibleCentred.ChildAlignment = UiAlign::UpperCenter;
    // Columns start at 8, 118 and 228 (100 + 10 apart) and rows at 4 and 59 (50 + 5 apart). From
    // the lower right the first cell takes the last column of the lower of the two rows in use,
    // and the fourth moves up a row. In the centred grid the lone cell of the second row starts at
    // 25 like the row above; it isn't centred by itself.
    const Case cases[] = {
        {threeColumns, {1000, 1000}, 4, {{8, 4}, {118, 4}, {228, 4}, {8, 59}}},
        {fromLowerRight, {1000, 1000}, 4, {{228, 59}, {118, 59}, {8, 59}, {228, 4}}},
        {columnsFirst, {1000, 1000}, 3, {{8, 4}, {8, 59}, {118, 4}}},
        // 350 wide fits three cells; the row of three is centred.
        {flexibleCentred, {350, 1000}, 4, {{25, 0}, {125, 0}, {225, 0}, {25, 100}}},
    };
    for (const Case& c : cases) {
        const auto slots = LayoutCalculator::Grid(c.settings, c.size, c.count);
        ASSERT_EQ(slots.size(), c.insets.size());
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_FLOAT_EQ(slots[i].Inset[0], c.insets[i].first) << i;
            EXPECT_FLOAT_EQ(slots[i].Inset[1], c.insets[i].second) << i;
            EXPECT_FLOAT_EQ(slots[i].Size[0], c.settings.CellSize.x);
        }
    }
    EXPECT_TRUE(LayoutCalculator::Grid(threeColumns, {100, 100}, 0).empty());
}

TEST(LayoutCalculatorTest, GridSizeGrowsWithItsRows) {
    GridLayoutSettings s;
    s.CellSize = {100, 50};
    s.Spacing = {10, 10};
    s.Padding = {0, 0, 20, 20};
    // 330 wide fits three columns: 7 cells make three rows.
    EXPECT_FLOAT_EQ(LayoutCalculator::GridSizes(s, 7, 330).Preferred[1], 40 + 3 * 50 + 2 * 10);
    // Without cells there are no rows and no gaps, so the padding of 20 + 20 is all that remains.
    EXPECT_FLOAT_EQ(LayoutCalculator::GridSizes(s, 0, 330).Preferred[1], 40);
    s.Constraint = GridConstraint::FixedColumnCount;
    s.ConstraintCount = 2;
    // With two columns fixed the given width of 330 no longer matters: the grid asks for 100 + 10
    // + 100, and seven cells round up to four rows.
    const LayoutSizes fixed = LayoutCalculator::GridSizes(s, 7, 330);
    EXPECT_FLOAT_EQ(fixed.Preferred[0], 210);
    EXPECT_FLOAT_EQ(fixed.Preferred[1], 40 + 4 * 50 + 3 * 10);
}

}  // namespace
}  // namespace brindle
