/*
 * Drives a DefendersManager by hand and checks what it does to player records, tower floors and
 * the countdown to the next regeneration sync. Requests land in the lists syncs, heals and
 * upgrades, where they wait until a test calls Answer, so a test decides when a reply arrives and
 * in what order. Events leave short labels in sent, which lets a test compare their order as well
 * as their number. Time moves by hand too: the clock reads a fixed instant and frames pass when
 * Tick is called. Most tests fill the records first and then call Initialize, which arms the
 * countdown from them.
 */
#include "progression/defenders_manager.hpp"

#include "engine/core/log.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "tests/progression/manager_fixture.hpp"

#include <chrono>
#include <climits>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using namespace std::chrono_literals;

// Adds a wired manager and a frozen clock to the shared fixture, so a countdown depends on health
// and the time given to Initialize rather than on how long the test runs.
class DefendersManagerTest : public ManagerFixture {
protected:
    DefendersManagerTest() {
        models.HealingParameters = {1, 10, 0.5f, 0.2f};  // 1 health a minute, 10 minutes a scroll
        // The clock reads the now member at each call, so a test could move time by assigning to
        // it. The lambda holds this, which ties the manager to the life of the fixture.
        manager.SetClock([this] { return now; });
        manager.Inject(bus, models, time, &backend, balance);
    }

    // Returns a copy, so cells read before a manager call do not change with it.
    std::vector<std::string> floorCells(size_t index) const {
        return models.PlayerModel.TowerZones[index].AssignedDefenders;
    }
    // Runs frames of `seconds` of real time each; true when one of them asked the backend for records.
    bool tickFor(int frames, float seconds) {
        time.SetFrame(seconds);
        // Compares the count with the one before the frames, so requests from earlier steps do not
        // make the result true.
        const size_t before = syncs.size();
        for (int i = 0; i < frames; ++i) manager.Tick();
        return syncs.size() > before;
    }
    void battle(EBattleState state) { bus.SendMessage(BattleStateChangeEvent(state, {})); }

    // Declared ahead of manager because the manager's clock reads it: members are built in this
    // order and destroyed in reverse, so now outlives its reader.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(1'800'000'000s);
    DefendersManager manager;
};

// Healing at the end of a battle gives back half of the missing health, then looks at what is
// still missing. From 40, half of 60 gives 70, and 0.3 is not below 0.2, so that defender leaves
// the floor. From 90, half of 10 gives 95, and 0.05 is below 0.2, so health goes to 100 and the
// cell is kept.
TEST_F(DefendersManagerTest, EndOfBattleSettlesTheWoundedOnTheFloors) {
    struct Case {
        const char* id;
        int health;
        int healthAfter;
        bool staysOnTower;
    };
    // Auto-heal 0.5, instant heal below 0.2 missing.
    const Case cases[] = {
        {"badly-wounded", 40, 70, false},    // 0.3 still missing
        {"lightly-wounded", 90, 100, true},  // 95 leaves 0.05 missing: made whole
        {"dead", 0, 0, false},               // not healed
        {"whole", 100, 100, true},
    };
    std::vector<std::string> cells;
    for (const Case& c : cases) {
        archer(c.id, c.health);
        cells.push_back(c.id);
    }
    floor(cells);
    // An id with no record behind it must neither be healed nor lose its cell.
    floor({"not-owned", "", "", ""});
    archer("wounded-in-reserve", 50);

    brindle::LogCapture log;
    // The result counts defenders taken off the floors, here the badly wounded and the dead one;
    // the one made whole is not included.
    EXPECT_EQ(manager.CleanWounded(), 2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(find(cases[i].id)->Health, cases[i].healthAfter) << cases[i].id;
        EXPECT_EQ(floorCells(0)[i], cases[i].staysOnTower ? cases[i].id : nil()) << cases[i].id;
    }
    // Defenders who stand on no floor get no healing here, so 50 stays 50.
    EXPECT_EQ(find("wounded-in-reserve")->Health, 50);
    EXPECT_EQ(floorCells(1)[0], "not-owned");
    // One floor event for each removed defender, even though both stood on the same floor.
    EXPECT_EQ(sent, (std::vector<std::string>{"floor", "floor"}));
}

// The price is minutes to full health divided by the minutes a scroll is worth, rounded for each
// defender and then summed. 1500 s is 25 minutes, or 2.5 scrolls, which goes to the even 2; 2100 s
// gives 3.5, which goes to 4. The three together cost 2 + 4 + 4 = 10, where rounding halves up
// would give 12.
TEST_F(DefendersManagerTest, MassHealingPriceRoundsEachDefenderHalvesToEven) {
    struct Case {
        std::vector<int> secondsToFull;  // 60 s per missing health point
        int scrollHeal;
        int price;
    };
    const Case cases[] = {
        {{1500}, 10, 2},  // 2.5
        {{2700}, 10, 4},  // 4.5
        {{2100}, 10, 4},  // 3.5
        {{1500, 2700, 2100}, 10, 10},
        {{240}, 10, 0},  // under half the minutes of a scroll
        {{}, 10, 0},
        {{1500}, 0, 25},  // a rate of 0 in the data counts as a minute a scroll
    };
    for (const Case& c : cases) {
        models.PlayerModel.Defenders.clear();
        int n = 0;
        // Turns seconds back into health at 60 s a point: 1500 s becomes 25 missing points, so
        // health 75. The cases use multiples of 60 because the integer division would drop a
        // remainder.
        for (int seconds : c.secondsToFull) archer("a" + std::to_string(n++), 100 - seconds / 60);
        // A defender at full health must add nothing to the price or to the wounded count.
        archer("whole", 100);
        models.HealingParameters.ScrollHeal = c.scrollHeal;
        manager.Initialize(now);
        EXPECT_EQ(manager.GetMassHealingCost(), c.price)
            << c.secondsToFull.size() << " defenders, rate " << c.scrollHeal;
        EXPECT_EQ(manager.GetWoundedAmount(), static_cast<int>(c.secondsToFull.size()));
    }
    // Regeneration already under way since the records were exact: 1500 s needed, 600 s gone, 900 s left.
    models.PlayerModel.Defenders.clear();
    archer("a", 75);
    models.HealingParameters.ScrollHeal = 10;
    // The argument is the moment at which the records were exact, so time between it and the clock
    // counts as healing already done.
    manager.Initialize(now - 600s);
    EXPECT_EQ(manager.GetMassHealingCost(), 2);  // 1.5
}

// The countdown is set for the defender who will be whole first, not for the last one: 5 missing
// points take 300 s, 20 take 1200 s.
TEST_F(DefendersManagerTest, TheSoonestWholeDefenderArmsTheRealTimeSync) {
    archer("slow", 80);   // 1200 s
    archer("quick", 95);  // 300 s
    manager.Initialize(now);
    ASSERT_NE(manager.Timer(), nullptr);
    EXPECT_FLOAT_EQ(manager.Timer()->GetCurrentTime(), 300.0f);

    time.SetActive(false);  // runs on real time
    EXPECT_FALSE(tickFor(3, 100.0f)) << "used up on the third frame, reported on the fourth";
    // Three frames of 100 s bring the 300 s countdown to zero; the request goes out on the frame
    // after that.
    EXPECT_TRUE(tickFor(1, 100.0f));
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_FALSE(syncs[0].Sent) << "a regeneration sync sends no list";
    EXPECT_TRUE(manager.IsRequested());
    EXPECT_FALSE(tickFor(5, 100.0f)) << "one sync at a time";

    // A failed sync leaves the countdown run out: the next frame asks again.
    brindle::LogCapture log;
    syncs[0].Answer(std::string("Error during UpdateDefendersPersistents: offline"), std::nullopt);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "offline"));
    EXPECT_FALSE(manager.IsRequested());
    EXPECT_TRUE(sent.empty());
    // A very short frame is enough, since no time is left on the countdown and the failed request
    // no longer blocks a new one.
    EXPECT_TRUE(tickFor(1, 0.02f));

    // Fresh records: the quick one is whole, the slow one now needs 300 s more.
    Records fresh = models.PlayerModel.Defenders;
    // Records keep the order in which archer added them, so index 0 is the slow one. Its 5 missing
    // points make the next countdown 300 s.
    fresh[0].Health = 95;
    fresh[1].Health = 100;
    syncs[1].Answer(std::nullopt, fresh);
    EXPECT_EQ(models.PlayerModel.Defenders, fresh);
    // A list from the backend is taken as exact at the moment it arrives, so later regeneration is
    // reckoned from the clock's present time.
    EXPECT_EQ(manager.LastUpdated, now);
    ASSERT_NE(manager.Timer(), nullptr);
    EXPECT_FLOAT_EQ(manager.Timer()->GetCurrentTime(), 300.0f);
    EXPECT_EQ(sent, (std::vector<std::string>{"records"}));
}

TEST_F(DefendersManagerTest, NoTimerWithoutSomethingToWaitFor) {
    struct Case {
        const char* what;
        int health;
        int regeneration;
    };
    // A rate of zero or below would never make anybody whole, so it must leave no timer, just as a
    // roster without wounded does.
    const Case cases[] = {{"nobody wounded", 100, 1}, {"no regeneration", 50, 0}, {"negative regeneration", 50, -3}};
    for (const Case& c : cases) {
        models.PlayerModel.Defenders.clear();
        archer("a", c.health);
        models.HealingParameters.Regeneration = c.regeneration;
        manager.Initialize(now);
        EXPECT_EQ(manager.Timer(), nullptr) << c.what;
        EXPECT_FALSE(tickFor(10, 1000.0f)) << c.what;
    }
}

TEST_F(DefendersManagerTest, ABattleStartDropsTheTimerAndRecordsAskedForBeforeIt) {
    archer("a", 95);
    floor({"a", "", "", ""});
    manager.Initialize(now);
    // The first frame uses up the 300 s and the second sends the request, which is left unanswered
    // as the battle begins.
    tickFor(2, 300.0f);
    ASSERT_EQ(syncs.size(), 1u);

    battle(EBattleState::Started);
    EXPECT_EQ(manager.Timer(), nullptr);
    DefenderModel hurt = *models.GetDefender("a");
    hurt.Health.Value = 30;
    // Writes the battle's health into the local record, which the late answer below would
    // overwrite with 100 if it were still accepted.
    manager.PersistDefender(hurt);

    // The regeneration answer comes back mid-battle with the health from before it.
    Records old = models.PlayerModel.Defenders;
    old[0].Health = 100;
    syncs[0].Answer(std::nullopt, old);
    EXPECT_EQ(find("a")->Health, 30);
    EXPECT_EQ(manager.Timer(), nullptr);
    // The dropped answer must still leave the request flag clear, or later syncs would stay
    // blocked.
    EXPECT_FALSE(manager.IsRequested());
    EXPECT_TRUE(sent.empty());

    // The end of the battle saves the records and takes the answer.
    manager.SaveDefendersPersistents();
    battle(EBattleState::Won);
    // Saving and the end of the battle together add one request, not two. Unlike a regeneration
    // sync it carries the list, with the health of 30 from the battle.
    ASSERT_EQ(syncs.size(), 2u);
    ASSERT_TRUE(syncs[1].Sent);
    EXPECT_EQ((*syncs[1].Sent)[0].Health, 30);
    syncs[1].Answer(std::nullopt, std::nullopt);  // no list: the local records stay
    EXPECT_EQ(find("a")->Health, 30);
    // Even without a list in the answer the countdown is armed again, this time from the local
    // records.
    EXPECT_NE(manager.Timer(), nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{"records"}));
}

// Answers are ranked by when their requests were made, not by when they arrive. The heal was asked
// for after the save, so once its records are in, the save's answer with health 51 is ignored.
TEST_F(DefendersManagerTest, AnOlderAnswerArrivingLastKeepsTheNewerRecords) {
    archer("a", 50);
    archer("b", 60);
    manager.Initialize(now);
    manager.SaveDefendersPersistents();  // older
    manager.BuyAllDefendersHeal();       // newer
    Records healed = models.PlayerModel.Defenders;
    healed[0].Health = healed[1].Health = 100;
    Records stale = models.PlayerModel.Defenders;
    stale[0].Health = 51;

    heals[0].Answer(std::nullopt, BuyDefenderHealResult{healed, 7});
    syncs[0].Answer(std::nullopt, stale);
    EXPECT_EQ(models.PlayerModel.Defenders, healed);
    EXPECT_EQ(models.PlayerModel.Properties.Scrolls, 7);
    // All three events come from the heal; the outdated answer adds no second "records". Both busy
    // flags must be clear afterwards all the same.
    EXPECT_EQ(sent, (std::vector<std::string>{"quest", "resources", "records"}));
    EXPECT_FALSE(manager.IsRequested());
    EXPECT_FALSE(manager.IsBuying());
}

TEST_F(DefendersManagerTest, HealingAllCountsTheWoundedBeforeTheCallAndKeepsScrollsWithoutANewTotal) {
    archer("a", 50);
    archer("b", 60);
    archer("c", 100);
    models.PlayerModel.Properties.Scrolls = 40;
    manager.Initialize(now);

    manager.BuyAllDefendersHeal();
    manager.BuyAllDefendersHeal();
    // Healing one and healing all share the same guard, so this call is dropped too while the
    // first is waiting.
    manager.BuyDefenderHeal("archer", "a");
    ASSERT_EQ(heals.size(), 1u) << "a heal in flight drops the others";
    EXPECT_TRUE(manager.IsBuying());

    Records healed = models.PlayerModel.Defenders;
    for (auto& r : healed) r.Health = 100;
    heals[0].Answer(std::nullopt, BuyDefenderHealResult{healed, std::nullopt});
    EXPECT_EQ(models.PlayerModel.Defenders, healed);
    EXPECT_EQ(models.PlayerModel.Properties.Scrolls, 40);
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0].Kind, "heal-defender");
    // The quest counts the two who were wounded when the heal was bought. Counting after the
    // answer would give 0, since by then all records are whole.
    EXPECT_EQ(quests[0].Value, 2);
    // No "resources" event, because the answer held no scroll total and the 40 scrolls stay as
    // they were.
    EXPECT_EQ(sent, (std::vector<std::string>{"quest", "records"}));
    EXPECT_EQ(manager.Timer(), nullptr);
    EXPECT_FALSE(manager.IsBuying());
}

TEST_F(DefendersManagerTest, ARefusedHealingOfAllIsHandedToTheCallerAndChangesNothing) {
    archer("a", 50);
    models.PlayerModel.Properties.Scrolls = 3;
    manager.Initialize(now);
    const Records before = models.PlayerModel.Defenders;
    std::vector<std::string> refusals;
    // With a callback given, the refusal text reaches the caller unchanged, and neither records,
    // scrolls nor events are touched.
    manager.BuyAllDefendersHeal([&](const std::string& error) { refusals.push_back(error); });
    ASSERT_EQ(heals.size(), 1u);
    heals[0].Answer(std::string("Refused: not enough scrolls"), std::nullopt);
    EXPECT_EQ(refusals, (std::vector<std::string>{"Refused: not enough scrolls"}));
    EXPECT_EQ(models.PlayerModel.Defenders, before);
    EXPECT_EQ(models.PlayerModel.Properties.Scrolls, 3);
    EXPECT_TRUE(sent.empty());

    // The player can try again, and a heal that goes through calls nothing back.
    manager.BuyAllDefendersHeal([&](const std::string& error) { refusals.push_back(error); });
    ASSERT_EQ(heals.size(), 2u);
    Records healed = before;
    healed[0].Health = 100;
    heals[1].Answer(std::nullopt, BuyDefenderHealResult{healed, 0});
    EXPECT_EQ(refusals.size(), 1u);
    EXPECT_EQ(models.PlayerModel.Defenders, healed);
}

TEST_F(DefendersManagerTest, HealingOneSetsTheNewScrollTotalAndErrorsChangeNothing) {
    archer("a", 50);
    models.PlayerModel.Properties.Scrolls = 40;
    manager.Initialize(now);

    manager.BuyDefenderHeal("archer", "a");
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0].Id, "a");
    brindle::LogCapture log;
    heals[0].Answer(std::string("Error during BuyDefenderHeal: refused"), std::nullopt);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "refused"));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(manager.IsBuying());

    manager.BuyDefenderHeal("archer", "a");
    Records healed = models.PlayerModel.Defenders;
    healed[0].Health = 100;
    // The number is the new total and not the cost: scrolls go from 40 to 37 by assignment.
    heals[1].Answer(std::nullopt, BuyDefenderHealResult{healed, 37});
    EXPECT_EQ(models.PlayerModel.Properties.Scrolls, 37);
    ASSERT_EQ(resources.size(), 1u);
    // Gold and Food stay unset in the event because a heal changes scrolls alone; listeners can
    // tell "unchanged" from zero.
    EXPECT_EQ(resources[0].Gold, std::nullopt);
    EXPECT_EQ(resources[0].Food, std::nullopt);
    EXPECT_EQ(resources[0].Scrolls, 37);
    EXPECT_EQ(quests.at(0).Value, 1);
    EXPECT_EQ(sent, (std::vector<std::string>{"quest", "resources", "records"}));

    // An answer with no result still re-reads the records' state.
    manager.BuyDefenderHeal("archer", "a");
    heals[2].Answer(std::nullopt, std::nullopt);
    EXPECT_EQ(sent.back(), "records");
}

TEST_F(DefendersManagerTest, AssigningMovesADefenderBetweenFloorsAndCellsStayInRange) {
    archer("a", 100);
    archer("b", 100);
    floor({"a", "", "", ""});
    floor({"", "", "", ""});
    // A copy of the model, so it does not depend on the floors while the manager rearranges them.
    const DefenderModel a = *models.GetDefender("a");

    manager.AssignDefender(a, models.PlayerModel.TowerZones[1], 2);
    EXPECT_EQ(floorCells(0)[0], nil());
    EXPECT_EQ(floorCells(1)[2], "a");
    // One event for the floor the defender left and one for the floor gained.
    EXPECT_EQ(sent, (std::vector<std::string>{"floor", "floor"}));

    brindle::LogCapture log;
    // These floors have four cells, 0 to 3. Both 4 and -1 are refused with a log line, and no
    // floor event follows.
    manager.AssignDefender(*models.GetDefender("b"), models.PlayerModel.TowerZones[0], 4);
    manager.AssignDefender(*models.GetDefender("b"), models.PlayerModel.TowerZones[0], -1);
    EXPECT_EQ(log.Count("cannot stand in cell"), 2);
    manager.RemoveDefender(*models.GetDefender("b"));  // on no floor
    EXPECT_EQ(sent.size(), 2u);

    // A floor not yet filled grows to the cell.
    TowerZoneModel fresh;
    models.PlayerModel.TowerZones.push_back(fresh);
    // The zone is looked up after push_back, which may move the vector's elements and would leave
    // an earlier reference dangling. Growing to cell 1 gives two cells, with cell 0 filled as
    // empty.
    manager.AssignDefender(*models.GetDefender("b"), models.PlayerModel.TowerZones[2], 1);
    EXPECT_EQ(floorCells(2), (std::vector<std::string>{nil(), "b"}));
}

TEST_F(DefendersManagerTest, FreeSlotsAndCleaningAllCountOnlyOwnedDefenders) {
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) archer(id, 100);
    floor({"a", "b", "", "ghost"});
    floor({"c", "d", "e", ""});
    models.PlayerModel.Properties.MaxDefenders = 8;
    // Five owned defenders stand on floors, so 8 - 5 = 3. The id "ghost" has no record and takes
    // no slot, nor does "f", who is on no floor.
    EXPECT_EQ(manager.GetFreeSlotsCount(), 3);

    manager.CleanAll();
    // One event for each of the five removed defenders, not one for each floor.
    EXPECT_EQ(sent.size(), 5u);
    EXPECT_EQ(floorCells(0), (std::vector<std::string>{nil(), nil(), nil(), "ghost"}));
    EXPECT_EQ(manager.GetFreeSlotsCount(), 8);
}

TEST_F(DefendersManagerTest, UpgradeAppliesTotalsMakesTheDefenderWholeAndReportsInOrder) {
    archer("a", 20);
    models.PlayerModel.Properties.Gold = 500;

    std::vector<DefenderUpgradedEvent> upgraded;
    // A second subscriber keeps the whole event, since the labels in sent do not show its
    // contents.
    SubscriptionHolder extra(bus);
    extra.Subscribe<DefenderUpgradedEvent>([&](const DefenderUpgradedEvent& e) {
        upgraded.push_back(e);
        return true;
    });
    manager.UpgradeDefender("archer");
    manager.UpgradeDefender("archer");
    ASSERT_EQ(upgrades.size(), 2u) << "upgrades are not guarded";
    EXPECT_EQ(upgrades[0].Catalog, "Defender");

    brindle::LogCapture log;
    upgrades[0].Answer(std::string("Error during Upgrade: no gold"), std::nullopt);
    EXPECT_TRUE(sent.empty());
    // The numbers are new totals of gold, food and scrolls, in that order, and replace the old
    // ones: gold goes from 500 to 490.
    upgrades[1].Answer(std::nullopt, UpgradeResult{490, 3, 4});
    const PlayerPropertiesModel& p = models.PlayerModel.Properties;
    EXPECT_EQ((std::vector<int>{p.Gold, p.Food, p.Scrolls}), (std::vector<int>{490, 3, 4}));
    EXPECT_EQ(find("a")->UpgradeLevel, 2);
    // Health goes from 20 to 150, the maximum of the new level rather than the old 100.
    EXPECT_EQ(find("a")->Health, 150);
    EXPECT_EQ(sent, (std::vector<std::string>{"defender-upgraded", "resources", "quest"}));
    ASSERT_EQ(upgraded.size(), 1u);
    EXPECT_TRUE(upgraded[0].HasMaxLevel);
    EXPECT_EQ(upgraded[0].NewModel.Health.MaxValue, 150);
    EXPECT_EQ(quests.at(0).Kind, "levelup-defender");

    manager.UpgradeDefender("archer");
    upgrades[2].Answer(std::nullopt, std::nullopt);
    EXPECT_EQ(sent.size(), 3u) << "an absent result changes nothing";
}

TEST_F(DefendersManagerTest, PersistingAndCappingRecords) {
    archer("a", 100);
    DefenderModel model = *models.GetDefender("a");
    model.Health.Value = 64;
    manager.PersistDefender(model);
    EXPECT_EQ(find("a")->Health, 64);

    brindle::LogCapture log;
    // An id without a record must be reported in the log rather than added as a new record.
    model.Id = "stranger";
    manager.PersistDefender(model);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Persistent for defender stranger not found"));

    find("a")->Health = 900;
    // The manager listens for this event and cuts health down to the maximum, so 900 becomes 100.
    bus.SendMessage(DefendersPersistentsChangedEvent());
    EXPECT_EQ(find("a")->Health, 100);
}

TEST_F(DefendersManagerTest, WithoutABackendRequestsAreDroppedAndNothingStaysBusy) {
    archer("a", 50);
    brindle::LogCapture log;
    DefendersManager alone;
    // A null backend is accepted and logged once here. Each of the three requests below then logs
    // its own line and leaves no busy flag set, since no answer could ever clear it.
    alone.Inject(bus, models, time, nullptr, balance);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "no backend client is bound"));
    alone.Initialize(now);
    alone.BuyAllDefendersHeal();
    alone.UpgradeDefender("archer");
    alone.SaveDefendersPersistents();
    EXPECT_EQ(log.Count("was not sent"), 3);
    EXPECT_FALSE(alone.IsBuying());
    EXPECT_FALSE(alone.IsRequested());
    // Far longer than the 3000 s that 50 missing points need, so the countdown cannot be what
    // keeps the sync from being tried.
    time.SetFrame(10000.0f);
    for (int i = 0; i < 3; ++i) alone.Tick();
    EXPECT_EQ(log.Count("was not sent"), 3) << "the regeneration sync stays quiet";
}

}  // namespace
}  // namespace brindlemark
