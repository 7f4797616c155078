/*
 * Checks the rectangles that layout gives to canvases, anchored elements, grids and vertical
 * lists, with numbers worked out by hand. The fixture owns a scene, the UI system over it and one
 * root canvas at 1920 x 1080; a helper hangs elements below that canvas. Results are read after
 * ui.UpdateLayout or after LayoutRebuilder, which lays out a given subtree on the spot. World
 * rectangles are in screen pixels with y upwards, while sizes and anchored positions are in canvas
 * units, so the two differ once the canvas scale is not 1.
 */
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/vertical_layout_group.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace brindle {
namespace {

class CanvasLayoutTest : public ::testing::Test {
protected:
    CanvasLayoutTest() : ui(scene) {
        GameObject& root = scene.CreateGameObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        ui.SetScreenSize(1920, 1080);
        ui.UpdateLayout();
    }
    RectTransform& element(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 position, Vector2 size) {
        GameObject& go = scene.CreateGameObject(name, parent ? parent : &canvas->GetGameObject());
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.AnchorMin = anchorMin;
        rect.AnchorMax = anchorMax;
        rect.Pivot = pivot;
        rect.SizeDelta = size;
        rect.SetAnchoredPosition(position);
        return rect;
    }
    // ui is built on the scene, so the scene must be declared before it: it is constructed first
    // and destroyed after it.
    Scene scene;
    UiSystem ui;
    Canvas* canvas = nullptr;
};

TEST_F(CanvasLayoutTest, ScreenCanvasMatchesTheHeight) {
    struct Case {
        int width, height;
        float scale, canvasWidth;
    };
    // Height decides the scale and the width follows from it: 960 x 540 gives 540 / 1080 = 0.5,
    // and 960 / 0.5 = 1920 units. A narrower or wider screen of full height keeps scale 1 and
    // changes the width in units.
    const Case cases[] = {{1920, 1080, 1, 1920}, {960, 540, 0.5f, 1920}, {2340, 1080, 1, 2340}, {1280, 1080, 1, 1280}};
    for (const Case& c : cases) {
        ui.SetScreenSize(c.width, c.height);
        ui.UpdateLayout();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.width;
        const Vector2 size = canvas->GetGameObject().GetComponent<RectTransform>()->Size();
        EXPECT_FLOAT_EQ(size.x, c.canvasWidth) << c.width;
        EXPECT_FLOAT_EQ(size.y, 1080) << c.width;
    }
    // With the match argument at 0 the width decides instead: 960 / 1920 = 0.5, though the height
    // alone would give 1.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1920, 1080}, 0, 960, 1080), 0.5f);
}

TEST_F(CanvasLayoutTest, ACanvasMovedBelowAnotherIsFittedToTheScreenOnlyWhileItIsARoot) {
    GameObject& innerObject = scene.CreateGameObject("Inner");
    Canvas& inner = innerObject.AddComponent<Canvas>();
    struct Step {
        const char* what;
        GameObject* parent;
        int screenWidth, screenHeight;
        float scale;
    };
    // The middle step changes the screen while inner is nested. Inner keeps 0.5 although the outer
    // canvas goes to 1, and it takes up the screen's scale again once it has no parent.
    const Step steps[] = {
        {"a root of its own", nullptr, 960, 540, 0.5f},
        {"below the other canvas", &canvas->GetGameObject(), 1920, 1080, 0.5f},  // left as it was
        {"a root again", nullptr, 1920, 1080, 1.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        innerObject.GetTransform().SetParent(step.parent ? &step.parent->GetTransform() : nullptr, false);
        ui.SetScreenSize(step.screenWidth, step.screenHeight);
        ui.UpdateLayout();
        EXPECT_FLOAT_EQ(inner.ScaleFactor(), step.scale);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), step.screenHeight / 1080.0f);
    }
}

TEST_F(CanvasLayoutTest, ElementsFollowAnchorsWhenTheScreenChanges) {
    // A 200 x 100 panel pinned 20 units from the top-right corner, and a bar stretched along the bottom.
    RectTransform& corner = element("Corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    // Anchors 0 to 1 across make SizeDelta.x a difference from the canvas width: -40 leaves 20
    // units free at either end.
    RectTransform& bar = element("Bar", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 60});
    struct Case {
        int width, height;
        Rect corner, bar;
    };
    // Corner's left edge is 1920 - 20 - 200 = 1700 and its bottom 1080 - 20 - 100 = 960. At 960 x
    // 540 the units are unchanged and the pixels halve, to 850 and 480.
    const Case cases[] = {
        {1920, 1080, {1700, 960, 200, 100}, {20, 0, 1880, 60}},
        {2340, 1080, {2120, 960, 200, 100}, {20, 0, 2300, 60}},
        {960, 540, {850, 480, 100, 50}, {10, 0, 940, 30}},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.width, c.height);
        ui.UpdateLayout();
        for (auto [rect, want] : {std::pair{&corner, c.corner}, std::pair{&bar, c.bar}}) {
            const Rect got = rect->WorldRect();
            EXPECT_NEAR(got.x, want.x, 1e-3) << c.width << " " << rect->GetGameObject().Name();
            EXPECT_NEAR(got.y, want.y, 1e-3) << c.width;
            EXPECT_NEAR(got.width, want.width, 1e-3) << c.width;
            EXPECT_NEAR(got.height, want.height, 1e-3) << c.width;
        }
    }
}

TEST_F(CanvasLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& card = element("Card", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    ui.UpdateLayout();
    // With both anchors at the canvas origin and scale 1, world and anchored positions have the
    // same numbers. The move must show at once, and the layout pass below must not put the card
    // back.
    card.GetTransform().SetPosition({300, 400, 0});
    EXPECT_EQ(card.AnchoredPosition(), (Vector2{300, 400}));
    ui.UpdateLayout();
    EXPECT_EQ(card.GetTransform().Position().XY(), (Vector2{300, 400}));
    card.SetAnchoredPosition({10, 20});
    EXPECT_EQ(card.GetTransform().Position().XY(), (Vector2{10, 20}));
}

TEST_F(CanvasLayoutTest, GridInAFittedContentIsPlacedAtOnce) {
    // 340 is what three columns need: 3 * 100 + 2 * 20. The height of 0 is left for the fitter to
    // fill in.
    RectTransform& content = element("Content", nullptr, {0, 1}, {0, 1}, {0, 1}, {100, -100}, {340, 0});
    GridLayoutGroup& grid = content.GetGameObject().AddComponent<GridLayoutGroup>();
    grid.CellSize = {100, 80};
    grid.Spacing = {20, 10};
    grid.Constraint = GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 3;
    ContentSizeFitter& fitter = content.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(
            &element("Cell", &content.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1, 1}));

    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content.Size().y, 3 * 80 + 2 * 10);
    // Content's top-left corner is at (100, 980) on the canvas.
    struct Case {
        int index;
        float x, y;
    };
    // Cell 3 opens the second row: x is back at 100 and y is 980 - 80 - 90 = 810. Cell 2 stands
    // two steps of 100 + 20 to the right, at 340.
    for (const Case& c : {Case{0, 100, 900}, Case{2, 340, 900}, Case{3, 100, 810}, Case{6, 100, 720}}) {
        const Rect r = cells[static_cast<size_t>(c.index)]->WorldRect();
        EXPECT_FLOAT_EQ(r.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(r.y, c.y) << c.index;
        EXPECT_FLOAT_EQ(r.width, 100);
    }
    cells[1]->GetGameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // A hidden cell leaves no gap: cell 2 moves up to the second column, 100 + 120 = 220, and the
    // six remaining cells need two rows.
    EXPECT_FLOAT_EQ(cells[2]->WorldRect().x, 220);
    EXPECT_FLOAT_EQ(content.Size().y, 2 * 80 + 10);
}

TEST_F(CanvasLayoutTest, VerticalListGrowsWithWrappedText) {
    // The pivot sits on the top edge, so the list grows downwards from y = 540 + 300 = 840 as its
    // height is fitted.
    RectTransform& list = element("List", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 300}, {400, 0});
    VerticalLayoutGroup& group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.Spacing = 10;
    group.Padding = {5, 5, 5, 5};
    group.ChildForceExpandHeight = false;
    list.GetGameObject().AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    RectTransform& header = element("Header", &list.GetGameObject(), {}, {}, {0.5f, 0.5f}, {}, {10, 10});
    LayoutElement& fixed = header.GetGameObject().AddComponent<LayoutElement>();
    fixed.PreferredHeight = 50;
    RectTransform& body = element("Body", &list.GetGameObject(), {}, {}, {0.5f, 0.5f}, {}, {10, 10});
    Text& text = body.GetGameObject().AddComponent<Text>();
    text.FontSize = 24;
    text.Content = "Урон башни растёт с каждым уровнем, а лучники стреляют дальше.";

    ui.UpdateLayout();
    EXPECT_FLOAT_EQ(header.Size().x, 390);
    EXPECT_FLOAT_EQ(header.Size().y, 50);
    EXPECT_FLOAT_EQ(body.Size().x, 390);
    // Read after the layout, because the height depends on how the text wraps at the 390 units it
    // was given.
    const float textHeight = text.PreferredHeight();
    EXPECT_GE(text.LineCount(), 2);
    EXPECT_FLOAT_EQ(body.Size().y, textHeight);
    EXPECT_FLOAT_EQ(list.Size().y, 5 + 50 + 10 + textHeight + 5);
    EXPECT_FLOAT_EQ(body.WorldRect().y + body.Size().y, 540 + 300 - 5 - 50 - 10);
}

// A column that counts how often it is asked to place its children.
class CountingColumn : public VerticalLayoutGroup {
public:
    int Placed = 0;
    void PlaceChildrenWithin(const Rect& own) override {
        ++Placed;
        // The base class still does the placing, so counting does not alter the layout.
        VerticalLayoutGroup::PlaceChildrenWithin(own);
    }
};

// A frame where nothing changed keeps the last layout; any change of what layout reads lays the canvas out again,
// and the result is what a full rebuild gives.
TEST_F(CanvasLayoutTest, LaysOutAgainOnlyWhenAnInputChanged) {
    RectTransform& list = element("List", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 300}, {400, 0});
    CountingColumn& column = list.GetGameObject().AddComponent<CountingColumn>();
    column.ChildForceExpandHeight = false;
    ContentSizeFitter& fitter = list.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    std::vector<LayoutElement*> sizes;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(&element("Row", &list.GetGameObject(), {}, {}, {0.5f, 0.5f}, {}, {10, 10}));
        sizes.push_back(&rows.back()->GetGameObject().AddComponent<LayoutElement>());
        sizes.back()->PreferredHeight = 40;
    }
    Text& label = element("Label", &list.GetGameObject(), {}, {}, {0.5f, 0.5f}, {}, {10, 10})
                      .GetGameObject()
                      .AddComponent<Text>();
    label.FontSize = 24;
    label.Content = "Башня";
    RectTransform& loose = element("Loose", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    ui.UpdateLayout();

    // One flat list of the numbers that the cases below move: list height and left edge, loose's
    // x, and the bottoms of the rows and label. A new case must alter one of these or its
    // EXPECT_NE fails.
    const auto placement = [&] {
        std::vector<float> out{list.Size().y, list.WorldRect().x, loose.AnchoredPosition().x};
        for (const RectTransform* row : rows) out.push_back(row->WorldRect().y);
        out.push_back(label.GetRectTransform()->WorldRect().y);
        return out;
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The cases run in this order on the same objects and their effects add up: the row is
    // switched on after it was switched off, and the fitted width comes after the new list size.
    const Case cases[] = {
        {"a row's preferred height", [&] { sizes[1]->PreferredHeight = 70; }},
        {"a row switched off", [&] { rows[0]->GetGameObject().SetActive(false); }},
        {"the row switched on again", [&] { rows[0]->GetGameObject().SetActive(true); }},
        {"the column's spacing", [&] { column.Spacing = 12; }},
        {"the column's padding", [&] { column.Padding.Top = 30; }},
        {"rows in another order", [&] { rows[2]->GetTransform().SetSiblingIndex(0); }},
        {"a text that wraps", [&] { label.Content = "Башня стоит, пока стоит хоть один её защитник на стене."; }},
        {"the list's size",
         [&] {
             // The fitter still decides the height; what shows is the left edge, which goes from
             // 960 - 200 = 760 to 960 - 150 = 810.
             list.SizeDelta = {300, 500};
         }},
        {"the fitter's width", [&] { fitter.HorizontalFit = FitMode::PreferredSize; }},
        {"a Transform moved in code",
         [&] {
             loose.GetTransform().SetLocalPosition({180, 90, 0});
         }},
        {"the screen", [&] { ui.SetScreenSize(2340, 1080); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Taken after the previous case's forced rebuild, so that rebuild must not leave the
        // canvas marked as changed either.
        const int before = column.Placed;
        ui.UpdateLayout();
        EXPECT_EQ(column.Placed, before) << "laid out with nothing changed";
        const std::vector<float> old = placement();
        c.apply();
        ui.UpdateLayout();
        const std::vector<float> laidOut = placement();
        EXPECT_NE(laidOut, old) << "the change moved nothing";
        LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas->GetGameObject().GetComponent<RectTransform>());
        // Compared exactly, without a tolerance: both routes have to arrive at the same floats.
        EXPECT_EQ(laidOut, placement()) << "the frame's layout is not what a full rebuild gives";
    }
}

}  // namespace
}  // namespace brindle
