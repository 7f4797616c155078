#include "engine/ui/rect_transform.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// Offsets place an element's corners against its anchors: a stretched panel inset from its parent's edges, a
// pinned badge whose corners are moved one at a time.
TEST(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    Scene scene;
    GameObject& parentObject = scene.CreateGameObject("Parent");
    RectTransform& parent = parentObject.AddComponent<RectTransform>();
    parent.SizeDelta = {200, 100};
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot;
        Vector2 offsetMin, offsetMax;
        Rect expected;  // in the parent's local space (centred on its origin)
    };
    const Case cases[] = {
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, {-90, -30, 160, 40}},
        {"pinned at the top left, odd pivot", {0, 1}, {0, 1}, {0.25f, 0.75f}, {5, -45}, {65, -5}, {-95, 5, 60, 40}},
        {"stretched in x only", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, -10}, {0, 10}, {-100, -10, 200, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = scene.CreateGameObject(c.name, &parentObject);
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.AnchorMin = c.anchorMin;
        rect.AnchorMax = c.anchorMax;
        rect.Pivot = c.pivot;
        rect.SetOffsetMin(c.offsetMin);
        rect.SetOffsetMax(c.offsetMax);
        EXPECT_EQ(rect.OffsetMin(), c.offsetMin);
        EXPECT_EQ(rect.OffsetMax(), c.offsetMax);
        const Rect local = rect.LocalRect();
        const Vector2 at = go.GetTransform().LocalPosition().XY();
        EXPECT_FLOAT_EQ(at.x + local.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y + local.y, c.expected.y);
        EXPECT_FLOAT_EQ(local.width, c.expected.width);
        EXPECT_FLOAT_EQ(local.height, c.expected.height);

        // Moving the lower-left corner again leaves the upper-right one where it was.
        rect.SetOffsetMin(c.offsetMin + Vector2{3, 4});
        EXPECT_EQ(rect.OffsetMax(), c.offsetMax);
        EXPECT_FLOAT_EQ(rect.LocalRect().width, c.expected.width - 3);
    }
}

}  // namespace
}  // namespace brindle
