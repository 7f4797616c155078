/*
 * Opens the weapon info window through the real screen stack and checks what it shows and which
 * messages it publishes. The fixture raises the castle to level 6 and writes visits, tutorial
 * triggers and purchases into one list, so a test can compare their order across message types. A
 * test picks a model from the balance, opens the window with or without an owned record or a shop
 * offer, then reads widgets or presses buttons by path. The upgrade test goes one screen further
 * and checks that the window below follows the change.
 */
#include "ui/tower_menu/weapon_info_behaviour.hpp"

#include "engine/ui/image.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_buy_item_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"
#include "ui/tower_menu/tower_menu_weapon_info_params.hpp"
#include "ui/tower_menu/weapon_upgrade_behaviour.hpp"
#include "ui/widgets/info_buy_button_behaviour.hpp"
#include "ui/widgets/info_price_tag_behaviour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Weapons of the game's balance: "bow-1" (no effect, reaches the four nearest sectors), "bow-2" (fire 2 per second
// for 3 s), "rifle-2" (penetration with a stun impact as well).
class WeaponInfoBehaviourTest : public testing::WindowFixture {
protected:
    // Runs after the base constructor, so level 6 replaces the level 1 set there. The three
    // handlers share one list because the tests care about the order between different message
    // types, for example a trigger before a visit.
    WeaponInfoBehaviourTest() {
        models.PlayerModel.Properties.Level = 6;
        subscriptions.Subscribe<VisitedEntityEvent>([this](const VisitedEntityEvent& e) {
            events.push_back(e.InsideShop ? "visited in shop " + e.Kind : "visited " + e.Kind);
            return true;
        });
        subscriptions.Subscribe<TutorialTriggerEvent>([this](const TutorialTriggerEvent& e) {
            events.push_back("trigger " + std::to_string(static_cast<int>(e.Trigger)));
            return true;
        });
        subscriptions.Subscribe<UIBuyItemEvent>([this](const UIBuyItemEvent& e) {
            events.push_back("buy " + e.Item.Kind);
            return true;
        });
    }
    // The record goes into the player's weapons before the window opens, and a record of the same
    // kind and level goes into the parameters, so the window and the player model agree from the
    // first frame.
    WeaponInfoBehaviour& openOwned(const std::string& kind, int level) {
        models.PlayerModel.Weapons.push_back({kind, level});
        return openModel(*balance.GetWeaponModel(kind, level), WeaponPersistentModel{kind, level});
    }
    // An empty record stands for a weapon the player does not own; the level label then stays
    // empty.
    WeaponInfoBehaviour& openModel(const WeaponModel& model, std::optional<WeaponPersistentModel> record) {
        return open<WeaponInfoBehaviour>(WeaponInfoBehaviour::KEY, TowerMenuWeaponInfoParams(model, record));
    }
    // Gives one mark per range image, in the order of RangeImages: true where the image carries
    // the window's own ActiveRange sprite key. Comparing with the window's field keeps sprite
    // names out of the tests.
    static std::vector<bool> range(const WeaponInfoBehaviour& w) {
        std::vector<bool> marks;
        for (const auto& image : w.RangeImages) marks.push_back(image.Get()->SpriteKey == w.ActiveRange);
        return marks;
    }
    // Answers from SpecialValue alone. The other seven widgets are checked with non-fatal
    // expectations, so one that disagrees fails the test while the remaining ones are still
    // compared.
    static bool specialShown(const WeaponInfoBehaviour& w) {
        const bool shown = enabled(w.SpecialValue);
        // The eight effect widgets always go together.
        EXPECT_EQ(enabled(w.SpecialIcon), shown);
        EXPECT_EQ(enabled(w.SpecialChanceIcon), shown);
        EXPECT_EQ(enabled(w.SpecialLabel), shown);
        EXPECT_EQ(enabled(w.SpecialChanceValue), shown);
        EXPECT_EQ(enabled(w.SpecialChanceLabel), shown);
        EXPECT_EQ(enabled(w.StatsBg3), shown);
        EXPECT_EQ(enabled(w.StatsBg4), shown);
        return shown;
    }
    std::vector<std::string> events;
};

// An owned weapon opened without an offer has the upgrade button but no sell button, price tag or
// buy button. Of the six range marks the first two, the farthest, stay unlit, which leaves the
// four nearest sectors of "bow-1".
TEST_F(WeaponInfoBehaviourTest, AnOwnedWeaponShowsItsStatsRangeAndLevel) {
    WeaponInfoBehaviour& w = openOwned("bow-1", 3);
    EXPECT_EQ(textOf(w.NameLabel), "Короткий лук");
    EXPECT_EQ(textOf(w.LevelLabel), "Уровень 3");
    EXPECT_EQ(textOf(w.DamageValue), "18");
    EXPECT_EQ(textOf(w.AccuracyValue), "80%");
    EXPECT_EQ(textOf(w.SellValue), "70");
    // The range runs from the farthest sector to the nearest.
    EXPECT_EQ(range(w), (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_FALSE(specialShown(w));
    EXPECT_TRUE(shown(w.UpgradeButton));
    EXPECT_FALSE(shown(w.SellButton));
    EXPECT_FALSE(shown(w.PriceTag));
    EXPECT_FALSE(w.BuyButton.Get()->GetGameObject().ActiveSelf());
}

// An elemental effect shows its total damage, value per second times duration: 2 over 3 s gives
// "6". Penetration is written as a Roman numeral instead and wins over an impact on the same
// weapon.
TEST_F(WeaponInfoBehaviourTest, TheSpecialEffectFollowsPenetrationThenTheImpact) {
    struct Case {
        const char* kind;
        int level;
        float value;  // impact value per second; 0 keeps the balance's
        const char* label;
        const char* special;
        const char* chance;
    };
    const Case cases[] = {
        {"bow-2", 1, 0, "Урон огнём", "6", "10%"},
        // 12.5 per second over 3 s is 37.5, cut to 37.
        {"bow-2", 2, 12.5f, "Урон огнём", "37", "12%"},
        // Penetration goes first, with its own chance, although the weapon also stuns.
        {"rifle-2", 4, 0, "Пробивание брони", "II", "30%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A copy, so changing the impact value below leaves the shared balance as it was for the
        // later cases.
        WeaponModel model = *balance.GetWeaponModel(c.kind, c.level);
        if (c.value > 0) model.Impact.Value = c.value;
        WeaponInfoBehaviour& w = openModel(model, WeaponPersistentModel{c.kind, c.level});
        EXPECT_TRUE(specialShown(w));
        EXPECT_EQ(textOf(w.SpecialLabel), c.label);
        EXPECT_EQ(textOf(w.SpecialValue), c.special);
        EXPECT_EQ(textOf(w.SpecialChanceValue), c.chance);
        // Closing the window lets the next case open over an empty stack.
        screens.PopBackstack();
    }
    // Covers the other numeral: a penetration of 1 reads "I", where the level 4 rifle above reads
    // "II".
    WeaponModel one = *balance.GetWeaponModel("rifle-2", 1);
    one.ArmorPenetration = 1;
    EXPECT_EQ(textOf(openModel(one, std::nullopt).SpecialValue), "I");
}

// Goes through both windows: the info window opens the upgrade window, the upgrade succeeds, and
// the info window has to show level 5, the last one for "bow-1".
TEST_F(WeaponInfoBehaviourTest, AnUpgradeFromItsWindowRefreshesTheInfoAndTheLastLevelHidesTheButton) {
    models.PlayerModel.Properties.Gold = 5000;
    models.PlayerModel.Properties.Scrolls = 50;
    // Answers inside the call, with no error as the first argument, so the expectations can follow
    // the press directly without waiting for a frame.
    backend.OnUpgrade = [](const std::string&, const std::string&, auto answer) {
        answer(std::nullopt, UpgradeResult{100, 0, 4});
    };
    WeaponInfoBehaviour& w = openOwned("bow-1", 4);
    press(w, "Panel/UpgradeButton");
    // Fatal, because the next line dereferences the top screen. Level 2 means that the info window
    // is still on the stack under the upgrade window.
    ASSERT_EQ(screens.Level(), 2);
    auto& upgrade = *screens.Top()->GetGameObject().GetComponent<WeaponUpgradeBehaviour>();
    press(upgrade, "Panel/UprgadeButton");
    // w is the window opened before the upgrade and is not opened again, so its texts must have
    // been refreshed in place.
    EXPECT_EQ(textOf(w.LevelLabel), "Уровень 5");
    EXPECT_EQ(textOf(w.DamageValue), "27");
    EXPECT_FALSE(shown(w.UpgradeButton));
}

// Three openings of the same weapon: without record or offer, then with an offer that is closed,
// then with an offer that is bought. The gold equals the price of 300, so the purchase is just
// affordable.
TEST_F(WeaponInfoBehaviourTest, AnOfferShowsItsPriceAndIsBoughtOrClosedAsAShopVisit) {
    SellingItemModel offer{.Catalog = "Weapons", .Kind = "bow-2", .Id = "offer-2"};
    offer.Cost.Set("AU", 300);
    models.PlayerModel.Properties.Gold = 300;
    WeaponInfoBehaviour& w = openModel(*balance.GetWeaponModel("bow-2", 1), std::nullopt);
    EXPECT_EQ(textOf(w.LevelLabel), "");
    screens.PopBackstack();

    // Drops whatever the first opening recorded, so the list below belongs to this window alone.
    events.clear();
    WeaponInfoBehaviour& shop = open<WeaponInfoBehaviour>(
        WeaponInfoBehaviour::KEY, TowerMenuWeaponInfoParams(*balance.GetWeaponModel("bow-2", 1), std::nullopt, offer));
    EXPECT_FALSE(shown(shop.UpgradeButton));
    EXPECT_TRUE(shown(shop.PriceTag));
    press(shop, "Panel/CloseButton");
    // The roster's weapon tab trigger comes before the visit.
    EXPECT_EQ(events, (std::vector<std::string>{"trigger 18", "trigger 14", "visited in shop bow-2"}));

    events.clear();
    WeaponInfoBehaviour& again = open<WeaponInfoBehaviour>(
        WeaponInfoBehaviour::KEY, TowerMenuWeaponInfoParams(*balance.GetWeaponModel("bow-2", 1), std::nullopt, offer));
    press(again, "Panel/BuyButton");
    // Buying publishes the purchase where closing gives trigger 14 and the shop visit. It also
    // takes the window off the stack without a press on the close button.
    EXPECT_EQ(events, (std::vector<std::string>{"trigger 18", "buy bow-2"}));
    EXPECT_EQ(screens.Level(), 0);
}

}  // namespace
}  // namespace brindlemark
