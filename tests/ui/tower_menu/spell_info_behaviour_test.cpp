/*
 * Opens the spell info window on a test stage and reads back its widgets. A test puts the player's
 * record in the model, pushes the window onto the back stack with its parameters, and runs a frame
 * so that the texts are drawn from the test's clock. Owned spells and shop offers share the
 * window: the record or the offer in the parameters decides which widgets show. Button presses go
 * through the real handlers to the backend callbacks set by each test, or to the event bus, whose
 * messages the fixture writes down in order.
 */
#include "ui/tower_menu/spell_info_behaviour.hpp"

#include "engine/ui/image.hpp"
#include "foundation/events/spells_persistents_updated_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_buy_item_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"
#include "ui/tower_menu/spell_upgrade_behaviour.hpp"
#include "ui/tower_menu/tower_menu_spell_info_params.hpp"
#include "ui/widgets/info_buy_button_behaviour.hpp"
#include "ui/widgets/info_price_tag_behaviour.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using namespace std::chrono_literals;

class SpellInfoBehaviourTest : public testing::WindowFixture {
protected:
    // The moment given to the spells manager is the one the records' seconds are counted from: a
    // record with 120 s left shows 90 s when the clock stands at start + 30 s. The subscriptions
    // turn each message into a short text, so a test can compare both the content and the order of
    // what was sent with a single vector.
    SpellInfoBehaviourTest() {
        models.PlayerModel.Properties.Level = 6;
        spells.Initialize(DateTime{start});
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
    /// Gives the player the spell and opens its window as the roster does.
    SpellInfoBehaviour& openOwned(const std::string& kind, int level, int count, int secondsLeft = 0) {
        // The record's fields come in the order kind, count, seconds left, level, while this
        // helper takes the level before the count. Count and level are both integers, so swapping
        // them would still compile.
        const SpellPersistentModel record{kind, count, secondsLeft, level};
        models.PlayerModel.Spells.push_back(record);
        return openModel(*balance.GetSpellModel(kind, level), record);
    }
    // Takes the model apart from the record, so that a test can pass one whose costs and times
    // differ from the balance. It does not add the record to the player model: the caller does
    // that first, as openOwned does.
    SpellInfoBehaviour& openModel(const SpellModel& model, std::optional<SpellPersistentModel> record) {
        brindle::GameObject* window =
            screens.AddToBackstack(SpellInfoBehaviour::KEY, TowerMenuSpellInfoParams(model, record, true));
        EXPECT_NE(window, nullptr);
        auto& info = *window->GetComponent<SpellInfoBehaviour>();
        // The window was initialised with the system clock: frames from here on read the test's clock.
        info.SetClock([this] { return now; });
        // One frame redraws the countdown and its price with the clock just set; without it they
        // would still show what the system clock gave at initialisation.
        stage->Scene.Tick(0.02f);
        return info;
    }
    // Returns whether the refill button is active and, on the way, checks that its companions
    // agree with it. A mismatch fails the calling test even when the returned value is the
    // expected one.
    static bool rechargeShown(const SpellInfoBehaviour& w) {
        const bool shown = w.RechargeButton.Get()->ActiveSelf();
        // The countdown, the price and their banner go with the button.
        EXPECT_EQ(enabled(w.RechargeText), shown);
        EXPECT_EQ(enabled(w.ScrollsText), shown);
        EXPECT_EQ(enabled(w.Banner), shown);
        EXPECT_EQ(enabled(w.Scroll), shown);
        return shown;
    }

    // A fixed moment keeps the countdowns independent of the day the tests run. It has to be
    // declared before the current time, which is initialised from it.
    const std::chrono::system_clock::time_point start{std::chrono::sys_days{std::chrono::December / 1 / 2026}};
    std::chrono::system_clock::time_point now = start;
    // The messages of the three subscribed types, oldest first. A test that opens a second window
    // clears the list in between.
    std::vector<std::string> events;
};

TEST_F(SpellInfoBehaviourTest, TheEffectFollowsTheImpactType) {
    struct Case {
        const char* kind;
        int level;
        const char* label;
        const char* icon;
        const char* value;
        const char* duration;
    };
    // Damage over time is shown as the total for the whole duration: 6 x 6 s = 36 for the fog, 7 x
    // 3 s = 21 for the bombardment at level 5. Heals show their plain amount with a duration of 0.
    const Case cases[] = {
        // Poison 6 per second for 6 s.
        {"poisoned-fog", 3, "Урон ядом", "Sprites/Ui/Effects/Poison", "36", "6 с"},
        {"bombardment", 5, "Урон огнём", "Sprites/Ui/Effects/Fire", "21", "3 с"},
        // A stun shows its hold as the value and the spell's own duration below it.
        {"stunning", 5, "Обездвиживание", "Sprites/Ui/Effects/Stun", "4 с", "0 с"},
        {"ice-trap", 2, "Обездвиживание", "Sprites/Ui/Effects/Stun", "4.5 с", "4.5 с"},
        {"heal-castle", 3, "Починка", "Sprites/Ui/Effects/HealCastle", "260", "0 с"},
        {"heal-heroes", 5, "Лечение", "Sprites/Ui/Effects/HealHeroes", "90", "0 с"},
        // The cold lasts the whole battle; its impact value is the balance's least, 1, for 3 s.
        {"coolness", 2, "Урон льдом", "Sprites/Ui/Effects/Ice", "3", "∞"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SpellInfoBehaviour& w = openOwned(c.kind, c.level, 1);
        EXPECT_EQ(textOf(w.DamageLabel), c.label);
        EXPECT_EQ(w.DamageIcon.Get()->SpriteKey, c.icon);
        EXPECT_EQ(textOf(w.DamageValue), c.value);
        EXPECT_EQ(textOf(w.DurationValue), c.duration);
        // Compares two truths, so it fails both when the endless sign lacks its own font size and
        // when an ordinary duration has it.
        EXPECT_EQ(w.DurationValue.Get()->FontSize == SpellInfoBehaviour::ENDLESS_FONT_SIZE,
                  std::string(c.kind) == "coolness");
        // Closing the window and dropping the record gives the next case an empty back stack and a
        // single record. The window reference must not be used after this.
        screens.PopBackstack();
        models.PlayerModel.Spells.clear();
    }
}

// The counter is the charges held over the most the level allows, so one charge of three reads 1/3
// and leaves a refill to offer. An owned spell has the upgrade button in place of the price and
// the buy button.
TEST_F(SpellInfoBehaviourTest, AnOwnedSpellShowsItsLevelTimesAndCharges) {
    SpellInfoBehaviour& w = openOwned("roots", 2, 1, 120);
    EXPECT_EQ(textOf(w.NameLabel), "Корни");
    EXPECT_EQ(textOf(w.LevelLabel), "Уровень 2");
    EXPECT_EQ(textOf(w.CooldownValue), "10 с");
    // Minutes per charge.
    EXPECT_EQ(textOf(w.RechargeValue), "20 мин");
    EXPECT_EQ(textOf(w.CounterText), "1/3");
    EXPECT_TRUE(rechargeShown(w));
    EXPECT_TRUE(shown(w.UpgradeButton));
    EXPECT_FALSE(shown(w.PriceTag));
    EXPECT_FALSE(w.BuyButton.Get()->GetGameObject().ActiveSelf());
}

// Follows one wait from too dear to affordable to bought. The price shrinks with the time left, so
// the same two scrolls that fall short at 90 s are enough at 60 s.
TEST_F(SpellInfoBehaviourTest, TheCountdownRunsOnTheWallClockAndPricesTheRestOfTheWait) {
    models.PlayerModel.Properties.Scrolls = 2;
    // A copy of the balance's model, changed to give round numbers: 10 scrolls for a whole charge
    // of 5 minutes. The balance itself stays as it was.
    SpellModel model = *balance.GetSpellModel("roots", 1);
    model.RechargeCost = 10;
    model.ReplenishCooldown = 5;
    const SpellPersistentModel record{"roots", 1, 120, 1};
    models.PlayerModel.Spells.push_back(record);
    // The clock moves before the window opens, so the very first drawing has to take 30 s off the
    // record's 120.
    now = start + 30s;
    SpellInfoBehaviour& w = openModel(model, record);
    // 90 s of 5 minutes left at 10 scrolls a charge: RoundToInt(2.999...) = 3.
    EXPECT_EQ(textOf(w.RechargeText), "Заряд через 01:30");
    EXPECT_EQ(textOf(w.ScrollsText), "3");
    EXPECT_EQ(w.ScrollsText.Get()->Tint, w.NotEnoughColor);
    EXPECT_FALSE(w.Enough());

    int purchases = 0;
    // Counts the requests and never answers. The press below must be stopped by the window's own
    // price check, 2 scrolls against 3, before anything reaches the backend.
    backend.OnBuySpellCharge = [&](const std::string&, auto) { ++purchases; };
    press(w, "Panel/RechargeButton");
    EXPECT_EQ(purchases, 0);

    // Half a minute later the wait is worth 2 scrolls, which the player has.
    now = start + 60s;
    // The countdown, the price and its colour follow the clock frame by frame, so moving the time
    // alone would leave the old texts. 60 s of 300 s at 10 scrolls gives 2.
    stage->Scene.Tick(0.02f);
    EXPECT_EQ(textOf(w.RechargeText), "Заряд через 01:00");
    EXPECT_EQ(textOf(w.ScrollsText), "2");
    EXPECT_EQ(w.ScrollsText.Get()->Tint, w.DefaultColor);

    // The manager's answer replaces the records: the window shows the new count and the full spell's window drops
    // its refill.
    backend.OnBuySpellCharge = [&](const std::string& kind, auto answer) {
        ++purchases;
        EXPECT_EQ(kind, "roots");
        // No error, then the new records and the scrolls that are left. The answer comes inside
        // the press itself, so the checks after it need no further frame.
        answer(std::nullopt, BuySpellChargeResult{std::vector<SpellPersistentModel>{{"roots", 3, 0, 1}}, 0});
    };
    press(w, "Panel/RechargeButton");
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(models.PlayerModel.Properties.Scrolls, 0);
    EXPECT_EQ(textOf(w.CounterText), "3/3");
    EXPECT_FALSE(rechargeShown(w));
}

// Three charges of three leave nothing to wait for, so the button, the countdown, the price and
// the banner all go.
TEST_F(SpellInfoBehaviourTest, ASpellAtFullChargesHidesItsRefill) {
    SpellInfoBehaviour& w = openOwned("stunning", 1, 3);
    EXPECT_EQ(textOf(w.CounterText), "3/3");
    EXPECT_FALSE(rechargeShown(w));
    // The upgrade button stays as the template has it, also at the last level.
    screens.PopBackstack();
    models.PlayerModel.Spells.clear();
    EXPECT_TRUE(shown(openOwned("stunning", 5, 1).UpgradeButton));
}

TEST_F(SpellInfoBehaviourTest, ALostRecordEmptiesTheCounterAndTheMessageGoesOnToLaterSubscribers) {
    SpellInfoBehaviour& w = openOwned("roots", 1, 1, 60);
    int later = 0;
    // Subscribed after the window has opened, so it stands behind the window's own handler and
    // counts only what that handler lets through.
    subscriptions.Subscribe<SpellsPersistentsUpdatedEvent>([&](const SpellsPersistentsUpdatedEvent&) {
        ++later;
        return true;
    });
    models.PlayerModel.Spells.clear();
    stage->Events.SendMessage(SpellsPersistentsUpdatedEvent());
    // The counter is emptied by the message itself, while the countdown and the price are checked
    // after the next frame, which has to cope with a spell that no longer has a record.
    EXPECT_EQ(textOf(w.CounterText), "");
    EXPECT_EQ(later, 1);
    stage->Scene.Tick(0.02f);
    EXPECT_EQ(textOf(w.RechargeText), "");
    EXPECT_EQ(textOf(w.ScrollsText), "");
}

// An offer has no record, so the level, the counter and the refill stay empty and the price tag
// takes the place of the upgrade button. Price and purse are both 5: having exactly enough is
// enough to buy.
TEST_F(SpellInfoBehaviourTest, AnOfferShowsItsPriceAndIsBoughtOrClosedAsAShopVisit) {
    SellingItemModel offer{.Catalog = "Spells", .Kind = "coolness", .Id = "offer-3"};
    offer.Cost.Set("SC", 5);
    models.PlayerModel.Properties.Scrolls = 5;
    const SpellModel model = *balance.GetSpellModel("coolness", 1);
    // Opens a fresh window for each way out, since both closing and buying take it off the back
    // stack. The return type is written out because a lambda's deduced type would drop the
    // reference and try to copy the window.
    auto openOffer = [&]() -> SpellInfoBehaviour& {
        return open<SpellInfoBehaviour>(SpellInfoBehaviour::KEY,
                                        TowerMenuSpellInfoParams(model, std::nullopt, true, offer));
    };

    SpellInfoBehaviour& shop = openOffer();
    EXPECT_EQ(textOf(shop.LevelLabel), "");
    EXPECT_EQ(textOf(shop.CounterText), "");
    EXPECT_EQ(textOf(shop.RechargeText), "");
    EXPECT_EQ(textOf(shop.ScrollsText), "");
    EXPECT_FALSE(shown(shop.RechargeButton));
    EXPECT_FALSE(shown(shop.UpgradeButton));
    EXPECT_TRUE(shown(shop.PriceTag));
    EXPECT_TRUE(shop.BuyButton.Get()->IsCanBuy());
    press(shop, "Panel/CloseButton");
    // Closing without buying reports a visit made inside the shop. The trigger comes first and
    // once for each window opened.
    EXPECT_EQ(events, (std::vector<std::string>{"trigger 19", "visited in shop coolness"}));
    EXPECT_EQ(screens.Level(), 0);

    events.clear();
    press(openOffer(), "Panel/BuyButton");
    // A purchase sends the buy message and no visit, and it closes the window as well.
    EXPECT_EQ(events, (std::vector<std::string>{"trigger 19", "buy coolness"}));
    EXPECT_EQ(screens.Level(), 0);
}

TEST_F(SpellInfoBehaviourTest, AnUpgradeFromItsWindowRefreshesBothWindows) {
    models.PlayerModel.Properties.Gold = 1000;
    models.PlayerModel.Properties.Scrolls = 20;
    std::vector<std::string> calls;
    // Writes down the request as catalog and kind, then answers at once with 800 gold and 18
    // scrolls, which replace the player's 1000 and 20.
    backend.OnUpgrade = [&](const std::string& kind, const std::string& catalog, auto answer) {
        calls.push_back(catalog + " " + kind);
        answer(std::nullopt, UpgradeResult{800, 60, 18});
    };
    SpellInfoBehaviour& w = openOwned("bombardment", 1, 2);
    press(w, "Panel/UpgradeButton");
    // The upgrade window lies on top of the info window, which stays open beneath it. The test
    // stops here if it did not open, as the next line reads the top screen.
    ASSERT_EQ(screens.Level(), 2);
    auto& upgrade = *screens.Top()->GetGameObject().GetComponent<SpellUpgradeBehaviour>();
    press(upgrade, "Panel/UprgadeButton");
    EXPECT_EQ(calls, (std::vector<std::string>{"Spell bombardment"}));
    // The service's totals, and the next level in both windows; a full spell stays full.
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 800);
    EXPECT_EQ(models.PlayerModel.Properties.Scrolls, 18);
    // The covered info window has to follow the upgrade too: fire 4 x 3 s = 12 at level 2. Level 2
    // still allows two charges, so the full spell reads 2/2 as before.
    EXPECT_EQ(textOf(w.LevelLabel), "Уровень 2");
    EXPECT_EQ(textOf(w.DamageValue), "12");
    EXPECT_EQ(textOf(w.CounterText), "2/2");
    EXPECT_EQ(textOf(upgrade.Level), "Уровень 2");
}

}  // namespace
}  // namespace brindlemark
