/*
 * Checks the window that asks before all wounded defenders are healed for scrolls. It is opened
 * with the scrolls at hand and the price, and from these it decides whether a confirming click
 * calls the backend and closes the window or leaves it open with a shortage text. The backend stub
 * answers inside the click, later with a refusal, or not at all. A change of the defenders makes
 * an open window work out its price again or close itself.
 */
#include "ui/tower_menu/mass_healing_confirm_behaviour.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/defenders_persistents_changed_event.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"
#include "ui/tower_menu/mass_healing_confirm_params.hpp"
#include "ui/tower_menu/tower_menu_weapon_info_params.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

class MassHealingConfirmBehaviourTest : public testing::WindowFixture {
protected:
    MassHealingConfirmBehaviourTest() {
        models.HealingParameters.Regeneration = 2;
        models.HealingParameters.ScrollHeal = 1;
        DefenderPersistentModel wounded;
        wounded.Id = "d-1";
        wounded.Kind = "bowman";
        wounded.UpgradeLevel = 1;
        // One defender far below full health, so there is something to heal and the price is not
        // empty.
        wounded.Health = 1;
        models.PlayerModel.Defenders.push_back(wounded);
    }
    MassHealingConfirmBehaviour& openConfirm(int scrolls, int price) {
        return open<MassHealingConfirmBehaviour>(MassHealingConfirmBehaviour::KEY,
                                                 MassHealingConfirmParams(scrolls, price));
    }
};

TEST_F(MassHealingConfirmBehaviourTest, ThePriceDecidesBetweenTheOfferAndTheShortage) {
    struct Case {
        int scrolls;
        const char* text;
        bool canConfirm;
    };
    // The price is 12 in both cases: 10 scrolls fall short, and exactly 12 are enough.
    const Case cases[] = {
        {10, "Вылечить всех раненых? Нужно свитков: 12.\nНе хватает свитков.", false},
        {12, "Вылечить всех раненых? Нужно свитков: 12.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrolls);
        // Both cases share one backend, so the count has to start from nothing each time.
        backend.Calls.clear();
        MassHealingConfirmBehaviour& confirm = openConfirm(c.scrolls, 12);
        EXPECT_EQ(textOf(confirm.DescText), c.text);
        EXPECT_EQ(shown(confirm.Glow), c.canConfirm);
        confirm.HandleConfirmButtonClick();
        EXPECT_EQ(backend.Calls["BuyAllDefendersHeal"], c.canConfirm ? 1 : 0);
        EXPECT_EQ(screens.Level(), c.canConfirm ? 0 : 1);
        // A shortage leaves the window open; without this pop the next case would start one level
        // too high.
        if (screens.Level() > 0) screens.PopBackstack();
        stage->Scene.Tick(0.02f);
    }
}

// The answer changes the defenders while the click is still running, so the window has two reasons
// to close: the click and the last heal. Closing twice would take the window below with it, and
// level 1 at the end shows that one close took place.
TEST_F(MassHealingConfirmBehaviourTest, AHealAnsweredInsideTheCallClosesOnlyTheConfirmation) {
    DefenderPersistentModel healed = models.PlayerModel.Defenders[0];
    // Far above the level's maximum, so the defender no longer counts as wounded.
    healed.Health = 1000;
    backend.OnBuyAllDefendersHeal = [&](auto answer) {
        answer(std::nullopt, BuyDefenderHealResult{std::vector<DefenderPersistentModel>{healed}, 0});
    };
    // Any window below stands for the roster.
    open<brindle::Component>("TowerMenu\\WeaponInfo",
                             TowerMenuWeaponInfoParams(*balance.GetWeaponModel("bow-1", 1), std::nullopt));
    MassHealingConfirmBehaviour& confirm = openConfirm(50, 12);
    confirm.HandleConfirmButtonClick();
    EXPECT_EQ(backend.Calls["BuyAllDefendersHeal"], 1);
    EXPECT_EQ(screens.Level(), 1);
}

TEST_F(MassHealingConfirmBehaviourTest, ARefusedHealIsToldByTheTrainerAndTheRosterStaysUsable) {
    // Holds the backend's callback so that the test can answer after the confirmation has already
    // closed.
    std::function<void(const BackendError&, std::optional<BuyDefenderHealResult>)> later;
    backend.OnBuyAllDefendersHeal = [&](auto answer) { later = answer; };
    open<brindle::Component>("TowerMenu\\WeaponInfo",
                             TowerMenuWeaponInfoParams(*balance.GetWeaponModel("bow-1", 1), std::nullopt));
    openConfirm(50, 12).HandleConfirmButtonClick();
    stage->Scene.Tick(0.02f);
    // Calling an empty std::function would throw, so the test stops here if the backend was not
    // reached.
    ASSERT_TRUE(later);
    EXPECT_EQ(screens.Level(), 1);

    // Capturing starts before the answer, as the message is looked for in what the refusal logs.
    brindle::LogCapture log;
    later(std::string("Refused: not enough scrolls"), std::nullopt);
    stage->Scene.Tick(0.02f);
    // The trainer's message screen is asked for (a build without its template says so in the log).
    const bool onScreen = screens.Level() == 2;
    EXPECT_TRUE(onScreen || log.Contains(brindle::LogLevel::Debug, "trainermessage"));
    if (onScreen) screens.PopBackstack();
    EXPECT_EQ(models.PlayerModel.Defenders[0].Health, 1);
    // A refusal must also end the purchase and release the back stack, or the window below could
    // not be left.
    EXPECT_FALSE(defenders.IsBuying());
    EXPECT_FALSE(screens.BackstackBlocked());
}

TEST_F(MassHealingConfirmBehaviourTest, ARegenerationSyncRepricesAndTheLastHealCloses) {
    MassHealingConfirmBehaviour& confirm = openConfirm(5, 12);
    // 5 scrolls against the 12 passed in, whatever the defenders would really cost.
    EXPECT_TRUE(confirm.NotEnoughScrolls());
    // The price falls below the scrolls the player had: the confirmation can be used again.
    const int price = defenders.GetMassHealingCost();
    // Fatal, because the checks below make sense only if 5 scrolls cover the computed price.
    ASSERT_LE(price, 5);
    stage->Events.SendMessage(DefendersPersistentsChangedEvent());
    EXPECT_FALSE(confirm.NotEnoughScrolls());
    EXPECT_TRUE(shown(confirm.Glow));

    // Nobody is wounded any more, so the window closes on the event without a click.
    models.PlayerModel.Defenders[0].Health = 1000;
    stage->Events.SendMessage(DefendersPersistentsChangedEvent());
    EXPECT_EQ(screens.Level(), 0);
}

}  // namespace
}  // namespace brindlemark
