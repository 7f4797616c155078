/*
 * Runs the camp shop through its tabs, cards, new marks and purchases. A purchase starts from a
 * card, passes through the info window's buy button and reaches the backend; it completes only
 * when the answer has come and a short wait has run out, whichever is later. Only then are the
 * price paid, the quest and resource events sent and the sold card hidden. The fixture records
 * those events in one log, so tests can check their order as well as their content. Models have to
 * be filled before the shop opens, since a tab builds its cards when first shown.
 */
#include "ui/shop/shop_behaviour.hpp"

#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/ui_active_flag_button_changed_event.hpp"
#include "foundation/events/ui_buy_item_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/ui_mobile_back_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"
#include "ui/shop/shop_card_behaviour.hpp"
#include "ui/shop/shop_params.hpp"
#include "ui/shop/shop_resource_behaviour.hpp"
#include "ui/town/reminders_behaviour.hpp"
#include "ui/widgets/flag_button_group_behaviour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

SellingItemModel offer(const char* catalog, const char* kind, int gold, int food = 0, int unlock = 1) {
    SellingItemModel item{.Catalog = catalog, .Kind = kind, .Id = std::string("offer-") + kind, .UnlockLevel = unlock};
    item.Cost.Set("AU", gold);
    // A food price of 0 adds no entry, so a gold-only offer has a single price.
    if (food) item.Cost.Set("FD", food);
    return item;
}

// The camp shop over the game's templates and balance, with the real shop manager; the fake backend answers
// inside the call, as the offline client does, unless a test holds the answer back.
class ShopBehaviourTest : public testing::WindowFixture {
protected:
    ShopBehaviourTest() {
        // Level 2 is under the sharpshooter's unlock level 3 and over the 1 of the other offers.
        // The gold and food cover any single offer, the dearest being 700 and 60.
        models.PlayerModel.Properties.Level = 2;
        models.PlayerModel.Properties.Gold = 1000;
        models.PlayerModel.Properties.Food = 100;
        models.ShopContent.Defenders = {offer("Defenders", "bowman", 200, 20), offer("Defenders", "rifleman", 250, 25),
                                        offer("Defenders", "sharpshooter", 700, 60, 3)};
        models.ShopContent.Weapons = {offer("Weapons", "bow-2", 450), offer("Weapons", "bow-1", 100),
                                      offer("Weapons", "rifle-2", 300)};
        models.ShopContent.Spells = {offer("Spells", "coolness", 300)};
        // bow-1 is also on sale above, so the weapons tab has an owned offer to leave out.
        models.PlayerModel.Weapons.push_back({"bow-1", 1});
        subscriptions.Subscribe<QuestUpdateEvent>([this](const QuestUpdateEvent& e) {
            log.push_back("quest " + e.Kind + " " + std::to_string(e.Value));
            return true;
        });
        // Writes only the amounts the event carries. Separate entries for gold and food therefore
        // mean separate events; one event with both would give a single joined entry.
        subscriptions.Subscribe<UIMainResourcesChangeEvent>([this](const UIMainResourcesChangeEvent& e) {
            log.push_back("resources " + (e.Gold ? "gold " + std::to_string(*e.Gold) : std::string()) +
                          (e.Food ? "food " + std::to_string(*e.Food) : std::string()) +
                          (e.Scrolls ? "scrolls " + std::to_string(*e.Scrolls) : std::string()));
            return true;
        });
    }
    // The frame after opening runs before a test reads any card.
    ShopBehaviour& openShop(std::any parameter = {}) {
        ShopBehaviour& shop = open<ShopBehaviour>(ShopBehaviour::KEY, std::move(parameter));
        stage->Scene.Tick(0.02f);
        return shop;
    }
    // Inactive children are skipped, so a sold card drops out and later ones move up: once bow-2
    // is sold, index 0 is rifle-2.
    static std::vector<ShopCardBehaviour*> cards(const ShopBehaviour& shop, int tab) {
        std::vector<ShopCardBehaviour*> out;
        for (brindle::Transform* child : shop.Catalogs[tab].Get()->GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf())
                out.push_back(child->GetGameObject().GetComponent<ShopCardBehaviour>());
        }
        return out;
    }
    /// Taps the card, then the buy button of the info window it opened.
    void buy(ShopCardBehaviour& card) {
        card.HandleBuyButtonClick();
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps the press
        // below from going to the wrong screen.
        ASSERT_EQ(screens.Level(), 2) << "the offer's info window";
        stage->Scene.Tick(0.02f);
        press(*screens.Top(), "Panel/BuyButton");
    }
    // Passes time in steps of 0.1 s, so 1.4 s is about fourteen frames rather than one long one.
    void wait(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) stage->Scene.Tick(0.1f);
    }
    std::vector<std::string> log;
};

TEST_F(ShopBehaviourTest, TabsListTheOffersNotOwnedAndAreBuiltOnce) {
    ShopBehaviour& shop = openShop(ShopParams(2));
    EXPECT_EQ(shop.ShowingCatalogIndex(), 2);
    EXPECT_EQ(cards(shop, 2).size(), 1u);
    EXPECT_TRUE(cards(shop, 0).empty()) << "only the tab shown is built";
    EXPECT_EQ(textOf(shop.Title), "Хижина друида");
    EXPECT_EQ(textOf(shop.Gold), "1000");

    // Stands in for a tap on the flag of tab 1; the number is also the index into Catalogs.
    stage->Events.SendMessage(UiActiveFlagButtonChangedEvent(1));
    const std::vector<ShopCardBehaviour*> weapons = cards(shop, 1);
    ASSERT_EQ(weapons.size(), 2u) << "the owned bow-1 is not offered";
    EXPECT_EQ(weapons[0]->Item()->Kind, "bow-2");
    EXPECT_EQ(weapons[0]->GetGameObject().Name(), "CampDefenderSlot");
    EXPECT_FALSE(shop.Catalogs[2].Get()->ActiveSelf());

    stage->Events.SendMessage(UiActiveFlagButtonChangedEvent(2));
    EXPECT_EQ(cards(shop, 2), (std::vector<ShopCardBehaviour*>{cards(shop, 2)[0]}));
    // Counts hidden children as well, so a tab built a second time would be noticed even if its
    // old cards were only switched off.
    EXPECT_EQ(shop.Catalogs[2].Get()->GetTransform().Children().size(), 1u) << "the built tab keeps its cards";
}

TEST_F(ShopBehaviourTest, CardsShowTheirPriceTheLockAndTheMissingResource) {
    models.PlayerModel.Properties.Food = 22;
    ShopBehaviour& shop = openShop();
    const std::vector<ShopCardBehaviour*> defenders = cards(shop, 0);
    ASSERT_EQ(defenders.size(), 3u);
    // rifleman: 250 gold and 25 food, of which the player has 22.
    const auto& price = defenders[1]->PriceHorizontalLayout.Get()->GetTransform().Children();
    ASSERT_EQ(price.size(), 2u);
    const auto* gold = price[0]->GetGameObject().GetComponent<ShopResourceBehaviour>();
    const auto* food = price[1]->GetGameObject().GetComponent<ShopResourceBehaviour>();
    EXPECT_EQ(textOf(food->ValueText), "25");
    // Each resource is coloured on its own: 1000 gold covers 250, while 22 food falls short of 25.
    EXPECT_EQ(gold->ValueText.Get()->Tint, gold->DefaultColor);
    EXPECT_EQ(food->ValueText.Get()->Tint, food->NotEnoughColor);
    EXPECT_FALSE(defenders[1]->IsLocked());
    // sharpshooter opens at castle level 3.
    EXPECT_TRUE(defenders[2]->IsLocked());
    EXPECT_EQ(textOf(defenders[2]->UnlockLevelText), "Уровень замка 3");

    // More food from elsewhere recolours the row without reopening.
    models.PlayerModel.Properties.Food = 30;
    stage->Events.SendMessage(UIMainResourcesChangeEvent(std::nullopt, 30, std::nullopt));
    stage->Scene.Tick(0.02f);
    // The row is fetched again because the refresh may have replaced its objects; the earlier gold
    // and food pointers should not be used after the event.
    const auto& rebuilt = defenders[1]->PriceHorizontalLayout.Get()->GetTransform().Children();
    ASSERT_EQ(rebuilt.size(), 2u);
    const auto* fed = rebuilt[1]->GetGameObject().GetComponent<ShopResourceBehaviour>();
    EXPECT_EQ(fed->ValueText.Get()->Tint, fed->DefaultColor);
}

TEST_F(ShopBehaviourTest, OffersNotYetLookedAtCarryTheNewMarkUntilTheirWindowCloses) {
    brindle::Preferences preferences;
    // Marks bowman as already looked at, before the reminders are created and the shop opens.
    preferences.SetString(RemindersBehaviour::VISITED_SHOP_ENTITIES_KEY, R"(["bowman"])");
    stage->Container.BindInstance(preferences);
    auto& reminders = stage->Scene.CreateGameObject("Reminders").AddComponent<RemindersBehaviour>();
    stage->Container.BindInstance(reminders);
    // Sent after both bindings and before the shop opens, so the reminders are ready when the
    // cards ask about their marks.
    stage->Events.SendMessage(LoadedPlayerModelEvent(std::nullopt));

    ShopBehaviour& shop = openShop();
    const std::vector<ShopCardBehaviour*> defenders = cards(shop, 0);
    ASSERT_EQ(defenders.size(), 3u);
    EXPECT_FALSE(shown(defenders[0]->NewReminder)) << "bowman was looked at";
    EXPECT_TRUE(shown(defenders[1]->NewReminder));
    EXPECT_FALSE(shown(defenders[2]->NewReminder)) << "a locked offer carries its lock instead";

    // Sent directly in place of closing an info window. It has to clear the mark on the open card
    // and the reminders' own record alike.
    stage->Events.SendMessage(VisitedEntityEvent(EEntityType::Defender, true, "rifleman"));
    EXPECT_FALSE(shown(defenders[1]->NewReminder));
    EXPECT_FALSE(reminders.IsNewShopEntity("rifleman"));
}

TEST_F(ShopBehaviourTest, AnAnswerInsideTheCallCompletesThePurchaseOnceAfterTheWait) {
    ShopBehaviour& shop = openShop();
    ShopCardBehaviour& bowman = *cards(shop, 0)[0];
    buy(bowman);
    EXPECT_EQ(screens.Level(), 1) << "the info window closed";
    EXPECT_TRUE(shop.PurchaseInProgress());
    EXPECT_TRUE(bowman.LoadingPanel.Get()->ActiveSelf());
    EXPECT_FALSE(shop.FlagButtonGroup.Get()->Clickability());
    // The record arrives with the answer, but payment waits; between the two the player already
    // has the defender and still all the gold.
    ASSERT_EQ(models.PlayerModel.Defenders.size(), 1u) << "the backend's record came with the answer";
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 1000) << "nothing is paid before the wait ends";

    // The back key and the back button do nothing while the purchase runs.
    stage->Events.SendMessage(UiMobileBackEvent());
    shop.HandleBackButtonClick();
    // Level 1 is the shop itself, so neither way back closed it.
    EXPECT_EQ(screens.Level(), 1);

    wait(1.4f);
    EXPECT_FALSE(shop.PurchaseInProgress());
    // Completing must not add the backend's record a second time.
    EXPECT_EQ(models.PlayerModel.Defenders.size(), 1u);
    // The bowman costs 200 gold and 20 food: 1000 becomes 800 and 100 becomes 80.
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 800);
    EXPECT_EQ(models.PlayerModel.Properties.Food, 80);
    // The quest is told first, then gold and food in an event each.
    EXPECT_EQ(log, (std::vector<std::string>{"quest hire-defender 1", "resources gold 800", "resources food 80"}));
    EXPECT_EQ(textOf(shop.Gold), "800");
    // The card is switched off, not destroyed, so the reference stays usable here. The offer also
    // leaves the shop content, which moves the rifleman to index 0.
    EXPECT_FALSE(bowman.GetGameObject().ActiveSelf());
    EXPECT_TRUE(models.ShopContent.Defenders[0].Kind == "rifleman");
    EXPECT_TRUE(shop.FlagButtonGroup.Get()->Clickability());
    wait(0.5f);
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 800) << "paid once";
    shop.HandleBackButtonClick();
    EXPECT_EQ(screens.Level(), 0);
}

TEST_F(ShopBehaviourTest, ALateAnswerCompletesAtOnceAndARefusalLeavesTheShopUsable) {
    std::function<void(const BackendError&, std::shared_ptr<SellingItemModel>)> answer;
    std::shared_ptr<SellingItemModel> asked;
    // Keeps the callback instead of calling it, so the test decides when the backend answers. The
    // item is kept too, to be handed back as the one bought.
    backend.OnPurchase = [&](std::shared_ptr<SellingItemModel> item, auto callback) {
        asked = std::move(item);
        answer = callback;
    };
    ShopBehaviour& shop = openShop(ShopParams(1));
    ShopCardBehaviour& bow = *cards(shop, 1)[0];
    buy(bow);
    // Well past the 1.4 s that was enough in the test before, so the answer is the only thing
    // still missing.
    wait(3.0f);
    EXPECT_TRUE(shop.PurchaseInProgress()) << "still waiting for the answer";
    answer(std::nullopt, asked);
    // The wait is long over, so the purchase completes inside the answer call, with no further
    // frame.
    EXPECT_FALSE(shop.PurchaseInProgress());
    // 1000 less the 450 for bow-2; the remaining 550 still covers the 300 for rifle-2.
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 550);
    EXPECT_EQ(log.front(), "quest buy-weapon 1");

    log.clear();
    ShopCardBehaviour& rifle = *cards(shop, 1)[0];
    ASSERT_EQ(rifle.Item()->Kind, "rifle-2");
    buy(rifle);
    // A refusal brings an error and no item. It comes before the wait is over, so the shop stays
    // busy until then.
    answer("refused", nullptr);
    EXPECT_TRUE(shop.PurchaseInProgress()) << "the wait runs out first";
    wait(1.4f);
    EXPECT_FALSE(shop.PurchaseInProgress());
    EXPECT_TRUE(rifle.GetGameObject().ActiveSelf()) << "the card stays";
    EXPECT_FALSE(rifle.LoadingPanel.Get()->ActiveSelf());
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 550) << "nothing paid";
    // No quest or resource event may follow a refused purchase.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(shop.FlagButtonGroup.Get()->Clickability());
    stage->Events.SendMessage(UiMobileBackEvent());
    EXPECT_EQ(screens.Level(), 0) << "the back key works again";
}

TEST_F(ShopBehaviourTest, ALockedOrUnaffordableOfferIsNotBought) {
    models.PlayerModel.Properties.Gold = 150;
    ShopBehaviour& shop = openShop();
    const std::vector<ShopCardBehaviour*> defenders = cards(shop, 0);
    // The bowman fails on price, 200 against 150 gold; the sharpshooter is locked until level 3.
    for (ShopCardBehaviour* card : {defenders[0], defenders[2]}) {
        // Sent straight to the shop, bypassing the card and the info window, so the shop itself
        // has to refuse.
        stage->Events.SendMessage(UIBuyItemEvent(*card->Item(), card->GetGameObject()));
        EXPECT_FALSE(shop.PurchaseInProgress());
    }
    // The refusal has to come before any request is made.
    EXPECT_EQ(backend.Calls["Purchase"], 0);
}

}  // namespace
}  // namespace brindlemark
