/*
 * Checks the seven reminder badges of the town: when each kind of hint appears, what makes it go
 * away and what is remembered in the preferences. A test shapes the player model or the shop
 * content directly, then sends a message, because the badges are worked out anew in answer to
 * messages and not when the model changes. A successful load has to come first; before it the
 * other messages leave the badges hidden. The lists of visited items are stored as JSON arrays of
 * kinds.
 */
#include "ui/town/reminders_behaviour.hpp"

#include "engine/platform/preferences.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "tests/ui/town_ui_stage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// The reminders over the built-in player (castle 1, three defenders all on the tower, three charged spells with
// "roots" in the only slot) and the game's balance and camp shop.
class RemindersBehaviourTest : public testing::TownUiStage {
protected:
    // Builds the component by hand. The shop content and the container bindings come first, and
    // the badges are assigned while the object is still under construction, so the component comes
    // to life with everything it refers to in place.
    RemindersBehaviourTest() {
        offline.LoadShopContent([this](const BackendError&, std::optional<ShopContent> shop) {
            if (shop) models.ShopContent = std::move(*shop);
        });
        stage->Container.BindInstance(preferences);
        stage->Container.BindInstance(balance);
        brindle::GameObject& object = stage->Scene.CreateUnderConstruction("Reminders", nullptr);
        reminders = &object.AddComponent<RemindersBehaviour>();
        // badges returns pointers to the component's reference fields, so this loop can fill them;
        // each gets its own child object.
        for (auto* badge : badges()) *badge = &stage->Scene.CreateGameObject("Badge", &object);
        stage->Scene.BringToLife(object);
    }

    // The order is part of the tests: shown follows it, and index 0 is the castle upgrade that the
    // battle test looks at.
    std::vector<brindle::Ref<brindle::GameObject>*> badges() {
        RemindersBehaviour& r = *reminders;
        return {&r.TowerUpgradeAvailable, &r.AssignmentAvailable, &r.UpgradeAvailable,  &r.WoundedDefenders,
                &r.NewDefendersAvailable, &r.NewWeaponsAvailable, &r.NewSpellsAvailable};
    }
    std::vector<bool> shown() {
        std::vector<bool> out;
        for (auto* badge : badges()) out.push_back((*badge)->ActiveSelf());
        return out;
    }
    // An empty error marks a successful load.
    void loaded() { stage->Events.SendMessage(LoadedPlayerModelEvent(std::nullopt)); }
    // Only the new-items badges of the shop and the rest quiet: the castle too poor to upgrade, nothing to
    // assign, everyone healthy and every upgrade seen.
    void quiet() {
        // With no gold, no scrolls and an empty shop, a test adds back just what it wants to see a
        // badge for.
        models.PlayerModel.Properties.Gold = 0;
        models.PlayerModel.Properties.Scrolls = 0;
        models.ShopContent = {};
    }

    brindle::Preferences preferences;
    // Points at the component on the scene's object; the scene owns it.
    RemindersBehaviour* reminders = nullptr;
};

// The three messages before the good load include two, a castle upgrade and a won battle, that
// refresh the badges later on; here they must not. The final load shows that the badges were able
// to appear.
TEST_F(RemindersBehaviourTest, NothingShowsBeforeAPlayerModelOrAfterAFailedLoad) {
    stage->Scene.Tick(0.02f);
    EXPECT_EQ(shown(), std::vector<bool>(7, false));
    stage->Events.SendMessage(LoadedPlayerModelEvent(std::string("Wrong version")));
    stage->Events.SendMessage(TowerUpgradedEvent());
    stage->Events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    EXPECT_EQ(shown(), std::vector<bool>(7, false)) << "messages before a good load change nothing";
    loaded();
    EXPECT_TRUE(reminders->NewDefendersAvailable->ActiveSelf()) << "the built-in shop has new defenders";
}

// The badge needs both a free place and something fit to fill it. Each case changes one side or
// both, starting from a player whose slot and places are taken.
TEST_F(RemindersBehaviourTest, TheAssignmentBadgeCountsFreeSpellsAndFreePlaces) {
    struct Case {
        const char* name;
        std::function<void(PlayerModel&)> change;
        bool shown;
    };
    // Copies the first defender under an id of its own, so the copy is a separate defender that
    // does not stand on the tower. Health 100 counts as fit, 10 as wounded.
    const auto extraDefender = [](PlayerModel& p, int health) {
        DefenderPersistentModel spare = p.Defenders[0];
        spare.Id = "7d0c1e2f-3a4b-4c5d-8e6f-112233445566";
        spare.Health = health;
        p.Defenders.push_back(spare);
    };
    const Case cases[] = {
        {"every slot and place taken", [](PlayerModel&) {}, false},
        {"a charged spell out of a free slot",
         [](PlayerModel& p) {
             // Two slots with "roots" in one leave one free. The second spell is emptied, but the
             // third is still charged and could go there, so the badge shows.
             p.Properties.MaxSpells = 2;
             p.Spells[1].Count = 0;
         },
         true},
        {"only empty spells out of the free slot",
         [](PlayerModel& p) {
             p.Properties.MaxSpells = 2;
             p.Spells[1].Count = 0;
             // With the third spell empty as well, nothing charged is left outside the slots, and
             // the free slot alone gives no reminder.
             p.Spells[2].Count = 0;
         },
         false},
        {"a free place and nobody to stand there", [](PlayerModel& p) { p.Properties.MaxDefenders = 4; }, false},
        {"a free place and a spare defender",
         [&](PlayerModel& p) {
             p.Properties.MaxDefenders = 4;
             extraDefender(p, 100);
         },
         true},
        {"a free place and a wounded spare defender",
         [&](PlayerModel& p) {
             // The place is free as in the case before; just the spare's health of 10 makes the
             // difference.
             p.Properties.MaxDefenders = 4;
             extraDefender(p, 10);
         },
         false},
    };
    // The cases edit the player in place, so each one starts again from this copy.
    const PlayerModel start = models.PlayerModel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        models.PlayerModel = start;
        c.change(models.PlayerModel);
        loaded();
        EXPECT_EQ(reminders->AssignmentAvailable->ActiveSelf(), c.shown);
    }
}

// A weapon that unlocks at castle level 4 gives no badge at level 3 and gives one at level 4.
// Opening its card in the shop then clears the badge and stores its kind.
TEST_F(RemindersBehaviourTest, NewShopItemsShowFromTheirCastleLevelUntilTheirCardIsOpened) {
    quiet();
    models.PlayerModel.Properties.Level = 3;
    SellingItemModel later;
    later.Catalog = "Weapons";
    later.Kind = "ballista-2";
    later.UnlockLevel = 4;
    // Replaces the list of weapons with this single offer, so the weapons badge depends on nothing
    // else.
    models.ShopContent.Weapons = {later};
    loaded();
    EXPECT_FALSE(reminders->NewWeaponsAvailable->ActiveSelf());
    models.PlayerModel.Properties.Level = 4;
    stage->Events.SendMessage(TowerUpgradedEvent());
    EXPECT_TRUE(reminders->NewWeaponsAvailable->ActiveSelf());
    EXPECT_TRUE(reminders->IsNewShopEntity("ballista-2"));

    // The true marks a visit inside the shop, which goes into the list of shop items; visits with
    // false concern upgrades and use a separate list.
    stage->Events.SendMessage(VisitedEntityEvent(EEntityType::Weapon, true, "ballista-2"));
    EXPECT_FALSE(reminders->NewWeaponsAvailable->ActiveSelf());
    EXPECT_FALSE(reminders->IsNewShopEntity("ballista-2"));
    EXPECT_EQ(preferences.GetString(RemindersBehaviour::VISITED_SHOP_ENTITIES_KEY), R"(["ballista-2"])");
}

// A visit counts as seen only while the upgrade is possible. Seen too early, the upgrade must
// still be announced once the castle has grown.
TEST_F(RemindersBehaviourTest, AnUpgradeSeenWhileImpossibleComesBackWhenItBecomesPossible) {
    quiet();
    // Bowmen one level up, whose next level needs a castle above the built-in one.
    for (DefenderPersistentModel& d : models.PlayerModel.Defenders)
        if (d.Kind == "bowman") d.UpgradeLevel = 2;
    const std::optional<DefenderModel> next = balance.GetDefenderModel("bowman", 3);
    ASSERT_TRUE(next);
    // Guards the test's own premise: the castle starts at level 1, so a requirement of 1 would
    // make the upgrade possible from the beginning.
    ASSERT_GT(next->PlayerLevelRequired, 1);
    const int needed = next->PlayerLevelRequired;
    // Weapons and spells go to their last level and the rifleman leaves, so the bowmen are the one
    // remaining source of the upgrade badge.
    for (WeaponPersistentModel& w : models.PlayerModel.Weapons)
        w.UpgradeLevel = balance.GetWeaponMaxUpgradeLevel(w.Kind);
    for (SpellPersistentModel& s : models.PlayerModel.Spells) s.UpgradeLevel = balance.GetSpellMaxUpgradeLevel(s.Kind);
    models.PlayerModel.Defenders.erase(models.PlayerModel.Defenders.begin() + 1);  // the rifleman
    loaded();
    EXPECT_FALSE(reminders->UpgradeAvailable->ActiveSelf());

    models.PlayerModel.Properties.Level = needed;
    // Changing the level in the model refreshes nothing by itself; this message does. Gold is
    // still 0 here, so the badge follows the castle level and not the price.
    stage->Events.SendMessage(UIMainResourcesChangeEvent(0, std::nullopt, std::nullopt));
    EXPECT_TRUE(reminders->UpgradeAvailable->ActiveSelf());
    stage->Events.SendMessage(VisitedEntityEvent(EEntityType::Defender, false, "bowman"));
    EXPECT_FALSE(reminders->UpgradeAvailable->ActiveSelf()) << "looked at while possible";
    EXPECT_FALSE(reminders->IsNewEntityUpgrade("bowman"));

    // Back at castle level 1 the upgrade is out of reach again, and a visit now takes "bowman" off
    // the stored list, which leaves an empty array.
    models.PlayerModel.Properties.Level = 1;
    stage->Events.SendMessage(VisitedEntityEvent(EEntityType::Defender, false, "bowman"));
    EXPECT_TRUE(reminders->IsNewEntityUpgrade("bowman")) << "looked at while impossible";
    EXPECT_EQ(preferences.GetString(RemindersBehaviour::VISITED_UPGRADES_KEY), "[]");
    models.PlayerModel.Properties.Level = needed;
    stage->Events.SendMessage(TowerUpgradedEvent());
    EXPECT_TRUE(reminders->UpgradeAvailable->ActiveSelf());
}

// Compares the whole set of badges before and after, so the end of the battle has to restore
// exactly what was shown. A castle upgrade during the battle would refresh the badges at other
// times, but must not reveal them here.
TEST_F(RemindersBehaviourTest, ABattleHidesEveryBadgeAndItsEndBringsThemBack) {
    models.PlayerModel.Properties.Gold = 100000;
    models.PlayerModel.Properties.Scrolls = 1000;
    loaded();
    const std::vector<bool> before = shown();
    EXPECT_TRUE(before[0]) << "a rich castle can be upgraded";
    stage->Events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    EXPECT_EQ(shown(), std::vector<bool>(7, false));
    stage->Events.SendMessage(TowerUpgradedEvent());
    EXPECT_EQ(shown(), std::vector<bool>(7, false)) << "nothing shows during the battle";
    stage->Events.SendMessage(BattleStateChangeEvent(EBattleState::Lose, {}));
    EXPECT_EQ(shown(), before);
}

// The first value is not JSON, so no shop item counts as visited. The second is an array with a
// number in it, and its "bowman" must still count as seen.
TEST_F(RemindersBehaviourTest, AnUnreadableVisitedListIsReadAsEmpty) {
    // Written after the component came to life and before the load, so the test relies on the
    // lists being read no earlier than the load message.
    preferences.SetString(RemindersBehaviour::VISITED_SHOP_ENTITIES_KEY, "{not json");
    preferences.SetString(RemindersBehaviour::VISITED_UPGRADES_KEY, R"(["bowman", 7])");
    loaded();
    EXPECT_TRUE(reminders->IsNewShopEntity("bowman"));
    EXPECT_FALSE(reminders->IsNewEntityUpgrade("bowman"));
}

}  // namespace
}  // namespace brindlemark
