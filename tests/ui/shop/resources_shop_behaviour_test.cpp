/*
 * Opens the resources shop with four bundles and a player holding 49 scrolls, then checks what the
 * cards show and which presses on buy reach the backend. The fixture fills the models before the
 * shop opens and answers each purchase inside the call, noting the item's id in bought. After a
 * purchase the player's amounts are those of the backend's answer, and a resources event refreshes
 * the prices of a shop already open.
 */
#include "ui/shop/resources_shop_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"
#include "ui/shop/resources_shop_card_behaviour.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark {
namespace {

// The first pair is what the player receives, the second what is paid: food-small gives 60 FD for
// 4 SC.
ResourcesShopItemModel bundle(const char* id, EShopCurrencyType gives, float count, EShopCurrencyType pays,
                              float price) {
    return ResourcesShopItemModel{id, {gives, count}, {pays, price}};
}

class ResourcesShopBehaviourTest : public testing::WindowFixture {
protected:
    ResourcesShopBehaviourTest() {
        // One short of the 50 that gold-medium costs, yet more than the 4 of food-small, so a
        // single fixture has both a refused and an accepted purchase.
        models.PlayerModel.Properties.Scrolls = 49;
        models.ResourcesShopContent.VirtualBundles = {
            bundle("gold-medium", EShopCurrencyType::AU, 1200, EShopCurrencyType::SC, 50),
            bundle("food-small", EShopCurrencyType::FD, 60, EShopCurrencyType::SC, 4),
            bundle("food-for-gold", EShopCurrencyType::FD, 0, EShopCurrencyType::AU, 250),
            bundle("no-such-icon", EShopCurrencyType::SC, 2.5f, EShopCurrencyType::SC, 1)};
        // The answer carries new totals, not differences. Buying food here also sets gold to 1500,
        // a value that can come only from the answer.
        backend.OnResourcesPurchase = [this](const ResourcesShopItemModel& item, auto answer) {
            bought.push_back(item.Id);
            ResourceAmounts totals;
            totals.Set("AU", 1500);
            totals.Set("SC", 45);
            answer(std::nullopt, totals);
        };
    }
    ResourcesShopBehaviour& openShop() {
        ResourcesShopBehaviour& shop = open<ResourcesShopBehaviour>(ResourcesShopBehaviour::KEY, {});
        stage->Scene.Tick(0.02f);
        return shop;
    }
    // Follows the child order of the first catalog, which the tests expect to match the order of
    // VirtualBundles: index 0 is gold-medium, index 3 no-such-icon.
    static std::vector<ResourcesShopCardBehaviour*> cards(const ResourcesShopBehaviour& shop) {
        std::vector<ResourcesShopCardBehaviour*> out;
        for (brindle::Transform* child : shop.Catalogs[0].Get()->GetTransform().Children())
            out.push_back(child->GetGameObject().GetComponent<ResourcesShopCardBehaviour>());
        return out;
    }
    std::vector<std::string> bought;
};

TEST_F(ResourcesShopBehaviourTest, CardsShowTheBundleAndWhetherTheScrollsSuffice) {
    ResourcesShopBehaviour& shop = openShop();
    const auto all = cards(shop);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(textOf(all[0]->CountText), "1200");
    EXPECT_EQ(textOf(all[0]->CostText), "50");
    EXPECT_EQ(all[0]->CostText.Get()->Tint, all[0]->NotEnoughColor);
    EXPECT_EQ(all[0]->Icon.Get()->SpriteKey, "Sprites/Ui/Bundles/gold-medium");
    EXPECT_TRUE(all[0]->GoldGlowImage.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(textOf(all[2]->CountText), "") << "a count of 0 shows nothing";
    EXPECT_FALSE(all[2]->EnoughResources()) << "a price in gold is never paid here";
    // A fraction keeps its decimals, while the whole 1200 above is shown without any.
    EXPECT_EQ(textOf(all[3]->CountText), "2.5");
    EXPECT_EQ(all[3]->Icon.Get()->SpriteKey, "Sprites/Ui/Windows/Gold") << "an id without icon keeps the template's";

    // Scrolls won elsewhere recolour the price without reopening.
    models.PlayerModel.Properties.Scrolls = 50;
    // Now 50 scrolls meet a price of 50, so an amount equal to the price counts as enough.
    stage->Events.SendMessage(UIMainResourcesChangeEvent(std::nullopt, std::nullopt, 50));
    EXPECT_EQ(all[0]->CostText.Get()->Tint, all[0]->NormalColor);
}

TEST_F(ResourcesShopBehaviourTest, ABundleIsBoughtOnlyWithTheScrollsAndTheTotalsAreTheBackends) {
    ResourcesShopBehaviour& shop = openShop();
    const auto all = cards(shop);
    // Neither press may reach the backend: the first bundle costs 50 against 49 scrolls, and the
    // third is priced in gold.
    all[0]->HandleBuyButtonClick();
    all[2]->HandleBuyButtonClick();
    EXPECT_TRUE(bought.empty());
    all[1]->HandleBuyButtonClick();
    EXPECT_EQ(bought, std::vector<std::string>{"food-small"});
    // Model and labels both have to show the answer's totals.
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 1500);
    EXPECT_EQ(models.PlayerModel.Properties.Scrolls, 45);
    EXPECT_EQ(textOf(shop.Gold), "1500");
    EXPECT_EQ(textOf(shop.Scrolls), "45");
}

}  // namespace
}  // namespace brindlemark
