/*
 * Puts one offer of each listed defender kind into the shop, opens it, forces a full layout and
 * then compares the rectangles of name, figure, skill icons and price on every card. The
 * measurements are world rectangles, so parts under different parents can be compared directly.
 * The order matters: offers first, then the shop, then the layout, and only then the measuring.
 */
#include "ui/shop/shop_defender_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"
#include "ui/shop/shop_behaviour.hpp"
#include "ui/shop/shop_card_behaviour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

class ShopDefenderBehaviourTest : public testing::WindowFixture {
protected:
    // Expects an object with a RectTransform; the component is dereferenced unchecked.
    static brindle::Rect rectOf(brindle::GameObject& object) {
        return object.GetComponent<brindle::RectTransform>()->WorldRect();
    }
};

// Every defender the camp can offer, on the game's own card templates: the whole figure stands between the name
// and the row of skill icons, and neither runs into the price row below or out of the card.
TEST_F(ShopDefenderBehaviourTest, TheFigureAndTheSkillIconsReadApartAboveThePrice) {
    // A new defender kind has to be added here to be measured; the card count below is checked
    // against this list.
    const std::vector<std::string> kinds = {"ballistier", "bombardier", "bowman",       "gunner",
                                            "huntress",   "rifleman",   "sharpshooter", "siege-engineer"};
    for (const std::string& kind : kinds) {
        SellingItemModel item{.Catalog = "Defenders", .Kind = kind, .Id = "offer-" + kind, .UnlockLevel = 1};
        item.Cost.Set("AU", 100);
        models.ShopContent.Defenders.push_back(item);
    }
    ShopBehaviour& shop = open<ShopBehaviour>(ShopBehaviour::KEY, {});
    stage->Scene.Tick(0.02f);
    // Climbs to the topmost ancestor, since a card's size and place can depend on layouts above
    // the shop.
    brindle::Transform* root = &shop.GetTransform();
    while (root->Parent()) root = root->Parent();
    // Without this pass the rectangles could still be those from before the cards' contents were
    // laid out.
    brindle::LayoutRebuilder::LayoutSubtree(*root);

    const auto& cards = shop.Catalogs[0].Get()->GetTransform().Children();
    // One card per kind, eight in all, so an offer that was dropped cannot go unmeasured.
    ASSERT_EQ(cards.size(), kinds.size());
    for (brindle::Transform* child : cards) {
        ShopCardBehaviour& card = *child->GetGameObject().GetComponent<ShopCardBehaviour>();
        // Names the defender in each failure message of this round.
        SCOPED_TRACE(card.Item()->Kind);
        brindle::Transform& contentPanel = card.ContentPanel.Get()->GetTransform();
        // The content panel has to hold exactly one child, because the next line takes the first
        // as the defender's content.
        ASSERT_EQ(contentPanel.Children().size(), 1u);
        auto& content = *contentPanel.Children().front()->GetGameObject().GetComponent<ShopDefenderBehaviour>();
        const auto& figures = content.DefenderPanel.Get()->GetTransform().Children();
        const auto& skills = content.SkillPanel.Get()->GetTransform().Children();
        ASSERT_EQ(figures.size(), 1u);
        // With no icons the loop below would pass without checking anything.
        ASSERT_FALSE(skills.empty());

        const brindle::Rect whole = rectOf(card.GetGameObject());
        const brindle::Rect name = rectOf(content.DefenderName.Get()->GetGameObject());
        const brindle::Rect figure = rectOf(figures.front()->GetGameObject());
        const brindle::Rect price = rectOf(*card.DesctiptionPanel.Get());
        // World y grows upwards: y is the lower edge and Max().y the upper, so the name's bottom
        // has to be over the figure's top.
        EXPECT_GT(name.y, figure.Max().y) << "the name sits above the head";
        EXPECT_GT(figure.y, price.Max().y) << "the feet stand above the price";
        // Sideways the figure may touch the card's edge, whereas the vertical checks above demand
        // a real gap.
        EXPECT_GE(figure.x, whole.x);
        EXPECT_LE(figure.Max().x, whole.Max().x);
        for (brindle::Transform* skill : skills) {
            const brindle::Rect icon = rectOf(skill->GetGameObject());
            // Overlap needs both axes, so an icon may stand beside the figure at the same height.
            EXPECT_FALSE(icon.Overlaps(figure)) << "a skill icon covers the figure";
            EXPECT_GT(icon.y, price.Max().y) << "a skill icon runs into the price";
            EXPECT_GE(icon.x, whole.x);
            EXPECT_LE(icon.Max().x, whole.Max().x);
            EXPECT_GE(icon.height, 64.0f) << "too small to tell the skills apart";
        }
    }
}

}  // namespace
}  // namespace brindlemark
