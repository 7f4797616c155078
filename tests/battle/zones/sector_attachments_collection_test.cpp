/*
 * Checks how SectorAttachmentsCollection lines characters up inside a sector. It fills from the
 * right edge with a margin of 2, returns the place of each new character or nothing when the width
 * does not fit, and reuses gaps left by Detach.
 */
#include "battle/zones/sector_attachments_collection.hpp"

#include "battle/ai/character_view.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "tests/support/battle_stage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark {
namespace {

using testing::BattleStage;

class SectorAttachmentsCollectionTest : public ::testing::Test {
protected:
    // The character's view measures its collider: a box of the given width.
    const ICharacterView& view(float width) {
        EnemyModel model;
        model.Kind = "walker";
        CharacterBehaviour& c = stage.enemy(model);
        // The width is set before the view is handed out, since the collection sees nothing of the
        // character but this view.
        c.GetGameObject().GetComponent<brindle::BoxCollider2D>()->SetSize({width, 40.0f});
        return *c.View();
    }

    BattleStage stage;
    // A sector from x 160 to 300, standing on y 10.
    SectorAttachmentsCollection row{brindle::Rect{160.0f, 10.0f, 140.0f, 100.0f}, 2.0f};
};

TEST_F(SectorAttachmentsCollectionTest, PacksFromTheRightEdgeAndRefusesWhatDoesNotFit) {
    const ICharacterView& a = view(40.0f);
    const ICharacterView& b = view(40.0f);
    const ICharacterView& c = view(40.0f);
    const ICharacterView& d = view(40.0f);
    // Places are right edges: 300 less the margin is 298, then 40 less each time. After the third
    // character the row ends at 178, 18 from the left edge at 160.
    EXPECT_EQ(row.Attach(a), (brindle::Vector3{298.0f, 10.0f, 0.0f}));
    EXPECT_EQ(row.Attach(b), (brindle::Vector3{258.0f, 10.0f, 0.0f}));
    EXPECT_EQ(row.Attach(c), (brindle::Vector3{218.0f, 10.0f, 0.0f}));
    EXPECT_EQ(row.Attach(d), std::nullopt);  // 18 units are left
    // The refused character adds nothing to the width: 3 times 40.
    EXPECT_FLOAT_EQ(row.GetWidth(), 120.0f);
}

TEST_F(SectorAttachmentsCollectionTest, ADetachedCharacterLeavesItsGapForTheNextOneThatFits) {
    const ICharacterView& a = view(40.0f);
    const ICharacterView& b = view(40.0f);
    const ICharacterView& c = view(40.0f);
    row.Attach(a);
    row.Attach(b);
    row.Attach(c);
    row.Detach(b);
    EXPECT_FLOAT_EQ(row.GetWidth(), 80.0f);
    // 50 fits neither the gap of 40 between 258 and 218 nor the 18 left at the end.
    EXPECT_EQ(row.Attach(view(50.0f)), std::nullopt);
    EXPECT_EQ(row.Attach(view(30.0f)), (brindle::Vector3{258.0f, 10.0f, 0.0f}));
    ASSERT_EQ(row.Spaces().size(), 3u);
    // The newcomer takes the second space from the right, from 258 to 228, and 10 units of the gap
    // stay free.
    EXPECT_FLOAT_EQ(row.Spaces()[1].End, 228.0f);

    // Clear forgets every space, so the next character starts at the right edge again.
    row.Clear();
    EXPECT_EQ(row.Attach(b), (brindle::Vector3{298.0f, 10.0f, 0.0f}));
}

}  // namespace
}  // namespace brindlemark
