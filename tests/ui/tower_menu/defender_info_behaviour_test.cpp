/*
 * Opens the window for one defender on a fixture and checks what it shows and what it publishes.
 * The parameters carry a balance model plus either the player's own record or an offer for sale,
 * and that choice decides which labels, buttons and price tag appear. The constructor's
 * subscriptions collect visit and purchase events, so a test can press a button and then compare
 * the screen level with what was published. Gold and the owned record are set before the window
 * opens.
 */
#include "ui/tower_menu/defender_info_behaviour.hpp"

#include "engine/ui/image.hpp"
#include "foundation/events/ui_buy_item_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"
#include "ui/shop/shop_resource_behaviour.hpp"
#include "ui/tower_menu/tower_menu_defender_info_params.hpp"
#include "ui/widgets/info_buy_button_behaviour.hpp"
#include "ui/widgets/info_price_tag_behaviour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

class DefenderInfoBehaviourTest : public testing::WindowFixture {
protected:
    DefenderInfoBehaviourTest() {
        subscriptions.Subscribe<VisitedEntityEvent>([this](const VisitedEntityEvent& e) {
            visited.push_back(e);
            return true;
        });
        subscriptions.Subscribe<UIBuyItemEvent>([this](const UIBuyItemEvent& e) {
            bought.push_back(e.Item.Kind);
            return true;
        });
    }
    DefenderInfoBehaviour& open(const TowerMenuDefenderInfoParams& params) {
        return WindowFixture::open<DefenderInfoBehaviour>("TowerMenu\\DefenderInfo", params);
    }
    // Adds the record to the player's list and returns a separate copy, so a later change to the
    // listed record does not reach the one a test passes to the window. Pass the level's full
    // health (130 at level 3) to get an unwounded defender.
    DefenderPersistentModel own(int level, int health) {
        DefenderPersistentModel record;
        record.Kind = "bowman";
        record.UpgradeLevel = level;
        record.Health = health;
        models.PlayerModel.Defenders.push_back(record);
        return record;
    }

    std::vector<VisitedEntityEvent> visited;
    std::vector<std::string> bought;
};

TEST_F(DefenderInfoBehaviourTest, AnOwnedDefenderShowsItsLevelHealthSkillsAndPortrait) {
    // Level 3 of 5: 130 health and +15 % bow damage.
    const DefenderPersistentModel record = own(3, 130);
    // The dereference copies the balance entry, so applying the record changes a local model and
    // leaves the shared balance as it was.
    DefenderModel model = *balance.GetDefenderModel("bowman", 3);
    record.ApplyToModel(model);
    DefenderInfoBehaviour& window = open(TowerMenuDefenderInfoParams(model, record));

    EXPECT_EQ(textOf(window.NameLabel), "Лучник");
    EXPECT_EQ(textOf(window.LevelLabel), "Уровень 3");
    EXPECT_EQ(textOf(window.HpText), "130 / 130");
    EXPECT_EQ(textOf(window.KillsLabel), "0");
    // At 130 / 130 there is nothing to heal, hence no heal button.
    EXPECT_FALSE(shown(window.HealButton));
    EXPECT_TRUE(shown(window.UpgradeButton));
    EXPECT_FALSE(window.BuyButton.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(shown(window.PriceTag));

    const auto& lines = window.SkillPanel.Get()->GetTransform().Children();
    // Fatal on purpose: the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    auto lineText = [&](size_t i, const char* part) {
        return lines[i]->Find(part)->GetGameObject().GetComponent<brindle::Text>()->GetText();
    };
    EXPECT_EQ(lineText(0, "Description"), "Здоровье");
    EXPECT_EQ(lineText(0, "Value"), "130");
    EXPECT_EQ(lineText(1, "Description"), "Урон лука");
    EXPECT_EQ(lineText(1, "Value"), "+15%");

    // The portrait is the figure's whole picture.
    const auto& portrait = window.Avatar.Get()->GetSprite();
    ASSERT_NE(portrait, nullptr);
    EXPECT_FLOAT_EQ(portrait->Width(), 32.0f);
    EXPECT_FLOAT_EQ(portrait->Height(), 48.0f);

    press(window, "Panel/CloseButton");
    EXPECT_EQ(screens.Level(), 0);
    ASSERT_EQ(visited.size(), 1u);
    EXPECT_EQ(visited[0].EntityType, EEntityType::Defender);
    EXPECT_FALSE(visited[0].InsideShop);
    EXPECT_EQ(visited[0].Kind, "bowman");
}

// Level 3 shows the upgrade button in the test above; level 5 of 5 has no next level to offer.
TEST_F(DefenderInfoBehaviourTest, AtTheLastLevelTheUpgradeButtonHides) {
    const DefenderPersistentModel record = own(5, 175);
    DefenderModel model = *balance.GetDefenderModel("bowman", 5);
    record.ApplyToModel(model);
    DefenderInfoBehaviour& window = open(TowerMenuDefenderInfoParams(model, record));
    EXPECT_EQ(textOf(window.LevelLabel), "Уровень 5");
    EXPECT_EQ(textOf(window.HpText), "175 / 175");
    EXPECT_FALSE(shown(window.UpgradeButton));
}

// The same offer is opened twice at a price of 200: with 150 gold the press is turned down inside
// the window, with exactly 200 it buys and closes.
TEST_F(DefenderInfoBehaviourTest, AnOfferIsBoughtFromTheWindowOnlyWhenThePlayerCanPay) {
    SellingItemModel offer{.Catalog = "Defenders", .Kind = "bowman", .Id = "offer-1"};
    offer.Cost.Set("AU", 200);
    models.PlayerModel.Properties.Gold = 150;
    DefenderInfoBehaviour& poor =
        open(TowerMenuDefenderInfoParams(*balance.GetDefenderModel("bowman", 1), std::nullopt, offer));
    // The model passed in is level 1, but without an owned record the label reads 0.
    EXPECT_EQ(textOf(poor.LevelLabel), "Уровень 0");
    EXPECT_FALSE(shown(poor.UpgradeButton));
    EXPECT_FALSE(shown(poor.HealButton));
    EXPECT_TRUE(shown(poor.PriceTag));
    // The price tag holds one gold widget, red since the player has too little.
    const auto& prices = poor.PriceTag.Get()->ResourcesPanel.Get()->GetTransform().Children();
    ASSERT_EQ(prices.size(), 1u);
    const auto* gold = prices[0]->GetGameObject().GetComponent<ShopResourceBehaviour>();
    // This is the price, not the 150 gold the player holds.
    EXPECT_EQ(textOf(gold->ValueText), "200");
    EXPECT_EQ(gold->IconImage.Get()->SpriteKey, gold->sprites[0]);
    EXPECT_EQ(gold->ValueText.Get()->Tint, poor.PriceTag.Get()->NotEnoughColor);
    // The button stays active despite the shortage, because pressing it is what brings up the
    // panel that explains it.
    ASSERT_TRUE(poor.BuyButton.Get()->GetGameObject().ActiveSelf());
    press(poor, "Panel/BuyButton");
    EXPECT_TRUE(shown(poor.BuyButton.Get()->NotEnoughPanel));
    EXPECT_EQ(screens.Level(), 1);
    EXPECT_TRUE(bought.empty());

    // Closing an offer reports a shop visit.
    press(poor, "Panel/CloseButton");
    ASSERT_EQ(visited.size(), 1u);
    EXPECT_TRUE(visited[0].InsideShop);

    // Equal to the price, so this also checks that the comparison accepts the exact sum.
    models.PlayerModel.Properties.Gold = 200;
    DefenderInfoBehaviour& rich =
        open(TowerMenuDefenderInfoParams(*balance.GetDefenderModel("bowman", 1), std::nullopt, offer));
    press(rich, "Panel/BuyButton");
    EXPECT_EQ(screens.Level(), 0);
    EXPECT_EQ(bought, std::vector<std::string>{"bowman"});
    // The single visit is the one left from closing the first window, so an unchanged size means
    // the purchase added none.
    EXPECT_EQ(visited.size(), 1u) << "buying reports no visit";
}

}  // namespace
}  // namespace brindlemark
