/*
 * Runs ShopManager against a scripted backend and checks the three requests it makes: loading the
 * catalogue, buying an item and buying a resource bundle. A test sets the backend's answer, calls
 * the shop, then looks at the callback, the player model and the events sent. The answers arrive
 * inside the call itself, so results can be checked on the next line. The small balance built by
 * the fixture decides which kinds exist and what a newly bought record starts with.
 */
#include "progression/shop_manager.hpp"

#include "engine/core/log.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/entity_purchased_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "tests/support/fake_backend_client.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace brindlemark {
namespace {

// Builds one balance entry by pasting the given members behind the shared ones. They must be a
// non-empty list without a trailing comma, since the text before them ends in a comma and the
// closing brace follows directly; anything else would not parse.
Json compact(const std::string& members) {
    return Json::parse(R"({"UpgradeLevel":[1,2],"PlayerLevel":[1,1],"UpgradeCost":{},)" + members + "}");
}

SellingItemModel item(const std::string& catalog, const std::string& kind) {
    SellingItemModel item;
    item.Catalog = catalog;
    item.Kind = kind;
    item.Id = "catalogue-id";
    item.Cost.Set("AU", 100);
    return item;
}

// Purchase takes a shared item, so the test can keep its own pointer and see what the backend
// wrote into it.
std::shared_ptr<SellingItemModel> offer(const std::string& catalog, const std::string& kind) {
    return std::make_shared<SellingItemModel>(item(catalog, kind));
}

class ShopManagerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the backend, events and balance exist before the
    // models and the shop that are given them. The balance gets its data only afterwards, in the
    // body.
    ShopManagerTest() : models(balance), shop(backend, models, events, balance) {
        BalanceData data;
        data.DefendersCompact = {compact(R"("Kind":"bowman")")};
        // One weapon deliberately shares the kind "bowman" with the defender. A lookup across all
        // the lists would then accept items that a lookup in the item's own list must refuse.
        data.WeaponsCompact = {compact(R"("Kind":"bow-1","Cooldown":2)"), compact(R"("Kind":"bowman","Cooldown":2)")};
        data.SpellsCompact = {compact(R"("Kind":"roots","MaxCount":[3,4])")};
        balance.Init(std::move(data));
        events.Subscribe<EntityPurchasedEvent>([this](const EntityPurchasedEvent& e) {
            purchased.push_back(e.Kind);
            return true;
        });
    }

    FakeBackendClient backend;
    EventService events;
    BalanceService balance;
    GameModelService models;
    ShopManager shop;
    std::vector<std::string> purchased;
};

TEST_F(ShopManagerTest, TheCatalogueOffersOnlyKindsTheBalanceKnowsInTheirOwnList) {
    backend.OnLoadShopContent = [](auto callback) {
        ShopContent content;
        // Of these three only "bowman" stays: "dragon" is in no balance list, and "bow-1" is
        // known, but only as a weapon.
        content.Defenders = {item("Defenders", "bowman"), item("Defenders", "dragon"), item("Defenders", "bow-1")};
        content.Weapons = {item("Weapons", "dragon"), item("Weapons", "bowman"), item("Weapons", "bow-1")};
        content.Spells = {item("Spells", "roots"), item("Spells", "bowman")};
        callback(std::nullopt, content);
    };
    std::optional<ShopContent> loaded;
    // The fake calls back before Load returns, so the captured local is filled by the time it is
    // checked.
    shop.Load([&](const ShopManager::Error& e, std::optional<ShopContent> c) {
        EXPECT_FALSE(e);
        loaded = std::move(c);
    });
    ASSERT_TRUE(loaded);
    auto kinds = [](const std::vector<SellingItemModel>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item.Kind);
        return out;
    };
    EXPECT_EQ(kinds(loaded->Defenders), std::vector<std::string>{"bowman"});
    // Both weapons survive in the order the backend sent them, not in the balance's order, which
    // has "bow-1" first.
    EXPECT_EQ(kinds(loaded->Weapons), (std::vector<std::string>{"bowman", "bow-1"}));
    EXPECT_EQ(kinds(loaded->Spells), std::vector<std::string>{"roots"});
}

TEST_F(ShopManagerTest, APurchaseAddsTheRecordOfItsCatalog) {
    backend.OnPurchase = [](std::shared_ptr<SellingItemModel> item, auto callback) {
        // Changing the item in place stands for the backend giving the purchase its own id; the
        // new player record must take this id and not "catalogue-id".
        item->Id = "new-id-" + item->Kind;
        callback(std::nullopt, item);
    };
    const std::vector<std::shared_ptr<SellingItemModel>> bought = {offer("Defenders", "bowman"),
                                                                   offer("Weapons", "bow-1"), offer("Spells", "roots"),
                                                                   offer("Chests", "gold-chest")};
    for (const auto& item : bought) shop.Purchase(item, [](const ShopManager::Error& e) { EXPECT_FALSE(e); });
    // The caller's own item carries the backend's new id.
    EXPECT_EQ(bought[0]->Id, "new-id-bowman");
    EXPECT_EQ(bought[3]->Id, "new-id-gold-chest");

    const PlayerModel& player = models.PlayerModel;
    // Four purchases give one record in each of the three lists. The chest adds to none of them,
    // yet it still announces its kind in the purchase events below.
    ASSERT_EQ(player.Defenders.size(), 1u);
    EXPECT_EQ(player.Defenders[0].Id, "new-id-bowman");
    EXPECT_EQ(player.Defenders[0].Health, 99999);
    EXPECT_EQ(player.Defenders[0].UpgradeLevel, 1);
    ASSERT_EQ(player.Weapons.size(), 1u);
    EXPECT_EQ(player.Weapons[0].Kind, "bow-1");
    ASSERT_EQ(player.Spells.size(), 1u);
    // The count comes from the first entry of the MaxCount list [3,4] given to "roots" in the
    // fixture.
    EXPECT_EQ(player.Spells[0].Count, 3) << "fully charged at level 1";
    EXPECT_EQ(purchased, (std::vector<std::string>{"bowman", "bow-1", "roots", "gold-chest"}));
}

TEST_F(ShopManagerTest, FailuresAreLoggedAndHandedOnWithTheirPrefix) {
    backend.OnPurchase = [](auto, auto callback) { callback(std::string("Not enough gold"), nullptr); };
    backend.OnLoadShopContent = [](auto callback) { callback(std::string("offline"), std::nullopt); };
    backend.OnResourcesPurchase = [](const auto&, auto callback) { callback(std::string("refused"), std::nullopt); };
    brindle::LogCapture log;
    std::vector<std::string> errors;
    // A call that reported no error would store an empty string here, so the comparison below also
    // catches a failure that got lost.
    auto keep = [&](const ShopManager::Error& e) { errors.push_back(e.value_or("")); };
    shop.Purchase(offer("Defenders", "bowman"), keep);
    shop.Load([&](const ShopManager::Error& e, std::optional<ShopContent> c) {
        keep(e);
        EXPECT_FALSE(c);
    });
    shop.ResourcesPurchase(ResourcesShopItemModel{}, keep);
    EXPECT_EQ(errors, (std::vector<std::string>{"Shop purchase error: Not enough gold", "Shop load error: offline",
                                                "Resources shop purchase error: refused"}));
    // The logged text has to contain the same prefixed message the caller received.
    for (const auto& e : errors) EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, e));
    EXPECT_TRUE(models.PlayerModel.Defenders.empty());
    EXPECT_TRUE(purchased.empty());
}

TEST_F(ShopManagerTest, ABundleSetsTheAnsweredTotalsAndAnAbsentAnswerChangesNothing) {
    PlayerPropertiesModel& properties = models.PlayerModel.Properties;
    properties.Gold = 10;
    properties.Food = 20;
    properties.Scrolls = 30;
    std::vector<UIMainResourcesChangeEvent> changes;
    events.Subscribe<UIMainResourcesChangeEvent>([&](const UIMainResourcesChangeEvent& e) {
        changes.push_back(e);
        return true;
    });
    // No answer is scripted for this first call. It must finish without an error, leave the gold
    // at 10 and send no event.
    shop.ResourcesPurchase(ResourcesShopItemModel{}, [](const ShopManager::Error& e) { EXPECT_FALSE(e); });
    EXPECT_EQ(properties.Gold, 10);
    EXPECT_TRUE(changes.empty());

    backend.OnResourcesPurchase = [](const auto&, auto callback) {
        // The amounts are new totals, not additions: gold goes from 10 to 500 rather than 510, and
        // scrolls drop from 30 to 25.
        callback(std::nullopt, ResourceAmounts{{"AU", 500}, {"FD", 20}, {"SC", 25}});
    };
    shop.ResourcesPurchase(ResourcesShopItemModel{}, [](const ShopManager::Error& e) { EXPECT_FALSE(e); });
    EXPECT_EQ(properties.Gold, 500);
    EXPECT_EQ(properties.Food, 20);
    EXPECT_EQ(properties.Scrolls, 25);
    // One event carries the three totals together, including food, which did not change.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Gold, 500);
    EXPECT_EQ(changes[0].Food, 20);
    EXPECT_EQ(changes[0].Scrolls, 25);
}

}  // namespace
}  // namespace brindlemark
