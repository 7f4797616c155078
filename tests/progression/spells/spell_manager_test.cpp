/*
 * Exercises SpellManager on a battle stage with six stub sectors: casting, upgrading, buying
 * charges, refilling them and the spells that keep running. Casts are judged by the impacts they
 * leave in a real ImpactManager, the rest by the player model, the events and the calls counted by
 * the fake backend. Backend answers are either given at once or held back by a test, so that
 * something else can happen while a request is pending. Time moves only when a test steps frames,
 * and battle state messages mark where a battle starts and ends.
 */
#include "progression/spells/spell_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/i_squad.hpp"
#include "battle/impacts/impact_manager.hpp"
#include "battle/spells/spell_bombardment.hpp"
#include "battle/spells/spell_coolness.hpp"
#include "battle/zones/i_battle_sector.hpp"
#include "battle/zones/i_battle_zone.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/spell_upgraded_event.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "tests/support/battle_stage.hpp"
#include "tests/support/fake_backend_client.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace brindlemark {
namespace {

// Holds whatever characters a test puts in it. It reports no sector of its own, so code under test
// has to reach a squad through the sector that holds it.
class Squad final : public ISquad {
public:
    IBattleSector* GetSector() const override { return nullptr; }
    bool IsSupport() const override { return false; }
    std::vector<brindle::Ref<brindle::GameObject>> GetAll() const override { return members; }
    std::vector<brindle::Ref<brindle::GameObject>> members;
};

// Keeps two separate lists: the enemies standing in the sector's area and the members of the squad
// assigned to it. A test can fill one without the other, which is how a squad that is still on its
// way is set up.
class Sector final : public brindle::Component, public IBattleSector {
public:
    int SectorIndex() const override { return index; }
    std::vector<brindle::Ref<brindle::GameObject>> GetEnemies() const override { return enemies; }
    // An empty squad is reported as no squad at all, so callers must handle null. The cast is
    // needed because this method is const while the interface hands out a mutable pointer.
    ISquad* SectorSquad() const override { return squad.members.empty() ? nullptr : const_cast<Squad*>(&squad); }
    int index = 0;
    Squad squad;
    std::vector<brindle::Ref<brindle::GameObject>> enemies;
};

class Zone final : public brindle::Component, public IBattleZone {
public:
    const std::vector<brindle::Ref<brindle::GameObject>>& SectorObjects() const override { return sectors; }
    std::vector<brindle::Ref<brindle::GameObject>> sectors;
};

// The defaults describe a level 1 spell with a long wait still ahead of it. Passing 0 as
// cooldownLeft makes the refill due immediately, which the sync tests rely on.
SpellPersistentModel record(const std::string& kind, int count, int level = 1, int cooldownLeft = 600) {
    SpellPersistentModel r;
    r.Kind = kind;
    r.Count = count;
    r.UpgradeLevel = level;
    r.ReplenishCooldownLeft = cooldownLeft;
    return r;
}

class SpellManagerTest : public ::testing::Test {
protected:
    // Impacts and manager share the stage's events and time, so stepping the stage or sending a
    // battle message reaches both. The balance is loaded from the game's own resource files before
    // the manager is created.
    SpellManagerTest() : impacts(stage.events, nullptr, stage.time) {
        stage.balance.Init(BalanceDataReader::FromResources(resources));
        zone = &stage.scene.CreateGameObject("BattleZone").AddComponent<Zone>();
        // A sector's index, its place in the raw pointer list and its place in the zone are the
        // same number, so tests can name a sector by one index.
        for (int i = 0; i < 6; ++i) {
            brindle::GameObject& object = stage.scene.CreateGameObject("Sector" + std::to_string(i));
            Sector& sector = object.AddComponent<Sector>();
            sector.index = i;
            sectors.push_back(&sector);
            zone->sectors.emplace_back(&object);
        }
        SpellManagerServices services;
        services.Events = &stage.events;
        services.Impacts = &impacts;
        services.Models = &stage.models;
        services.Backend = &backend;
        services.Time = &stage.time;
        services.Balance = &stage.balance;
        // The zone is handed over as a function, so the manager asks for it when needed instead of
        // being given a fixed pointer.
        services.BattleZone = [this]() -> IBattleZone* { return zone; };
        manager = std::make_unique<SpellManager>(services);
    }

    // Puts a new Orc with 100 of 100 health into both lists of the sector, as if its squad had
    // fully arrived. Tests that need a different situation clear one of the lists afterwards.
    CharacterBehaviour& enemyIn(int sector) {
        EnemyModel model;
        model.Kind = "Orc";
        model.Health = InteractiveProperty<int>(100, 100);
        CharacterBehaviour& character = stage.enemy(model);
        sectors[sector]->enemies.emplace_back(&character.GetGameObject());
        sectors[sector]->squad.members.emplace_back(&character.GetGameObject());
        return character;
    }
    int impactsOf(EImpactType type) const {
        return static_cast<int>(std::count_if(impacts.Impacts().begin(), impacts.Impacts().end(),
                                              [&](const auto& i) { return i->GetModel().Type == type; }));
    }
    // Frames of 0.02 s of game and real time, the manager ticked after each.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            stage.tick();
            manager->Tick();
        }
    }

    // Declaration order matters from here on: resources read through assets, and impacts are built
    // from the stage. The manager comes last, so it is destroyed before the things it points to.
    brindle::AssetIndex assets{std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"};
    brindle::TextResources resources{assets};
    testing::BattleStage stage;
    ImpactManager impacts;
    FakeBackendClient backend;
    Zone* zone = nullptr;
    std::vector<Sector*> sectors;
    std::unique_ptr<SpellManager> manager;
};

TEST_F(SpellManagerTest, HealCastleFillsTheTowerUpToItsMaximumAndReportsWhatItHealed) {
    InteractiveProperty<int>& health = stage.models.PlayerModel.Properties.Health;
    health = InteractiveProperty<int>(95, 100);
    std::optional<TowerHealthChangedEvent> reported;
    stage.events.Subscribe<TowerHealthChangedEvent>([&](const TowerHealthChangedEvent& m) {
        reported = m;
        return true;
    });
    SpellModel spell;
    spell.Kind = "heal-castle";
    spell.Impact.Value = 30.0f;
    manager->CastSpell(spell, nullptr);
    // The tower starts at 95 of 100, so a heal of 30 is cut to 100 and the event must report the 5
    // actually gained, not 30.
    EXPECT_EQ(health.Value, 100);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->Health, 100);
    EXPECT_EQ(reported->HealingValue, 5);
}

TEST_F(SpellManagerTest, RootsPickTheirCountOfDifferentCharactersFromTheSquadsOnTheField) {
    struct Case {
        float value;
        int field;
        int rooted;
    };
    // The value is how many characters to root: 2.5 on a field of five gives 3, while 3 on a field
    // of two is limited to the 2 present, and 0 roots nobody.
    const Case cases[] = {{2.5f, 5, 3}, {3.0f, 2, 2}, {0.0f, 3, 0}};
    for (const Case& c : cases) {
        for (Sector* sector : sectors) {
            sector->enemies.clear();
            sector->squad.members.clear();
        }
        // The expected counts are per case, not running totals, so each case opens a new battle
        // and the 3 roots of the first must not show up in the 2 of the second.
        stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
        // Characters alternate between sectors 1 and 4, five of them splitting 3 and 2, so the
        // pick has to look beyond a single squad.
        for (int i = 0; i < c.field; ++i) enemyIn(i % 2 == 0 ? 1 : 4);
        SpellModel spell;
        spell.Kind = "roots";
        spell.Value = c.value;
        spell.Impact.Type = EImpactType::Root;
        spell.Impact.Duration = 3.0f;
        manager->CastSpell(spell, nullptr);
        EXPECT_EQ(impactsOf(EImpactType::Root), c.rooted) << c.value << " on " << c.field;
    }
}

TEST_F(SpellManagerTest, RootsReachASquadStillWalkingIntoItsSector) {
    // The squad has taken sector 2, but none of its characters has entered the sector's area yet.
    CharacterBehaviour& walking = enemyIn(2);
    // Only the area list is emptied. The squad still has its member, and that is the list roots
    // must go by.
    sectors[2]->enemies.clear();
    SpellModel spell;
    spell.Kind = "roots";
    spell.Value = 3.0f;
    spell.Impact.Type = EImpactType::Root;
    spell.Impact.Duration = 3.0f;
    manager->CastSpell(spell, nullptr);
    EXPECT_EQ(impactsOf(EImpactType::Root), 1);
    EXPECT_TRUE(walking.HasStunned());
}

TEST_F(SpellManagerTest, SectorSpellsReachTheEnemiesOfTheirSectorOnly) {
    CharacterBehaviour& inside = enemyIn(2);
    CharacterBehaviour& outside = enemyIn(3);
    SpellModel spell;
    spell.Kind = "stunning";
    spell.Impact.Type = EImpactType::Stun;
    spell.Impact.Duration = 2.0f;
    // The missing target is tried first, while there are no impacts yet, so an empty list proves
    // that the cast did nothing.
    manager->CastSpell(spell, nullptr);
    EXPECT_TRUE(impacts.Impacts().empty()) << "a sector spell without a sector does nothing";
    manager->CastSpell(spell, &sectors[2]->GetGameObject());
    EXPECT_TRUE(inside.HasStunned());
    EXPECT_FALSE(outside.HasStunned());
}

TEST_F(SpellManagerTest, AnUpgradeKeepsAFullSpellFullAndAShortOneAtItsCount) {
    // Coolness holds 3 charges at levels 1 and 2, 4 at level 3.
    struct Case {
        int count;
        int expected;
    };
    // A spell at 3 of 3 counts as full and moves up to the new limit of 4; one at 1 of 3 stays at
    // 1, so an upgrade gives no free charges to a spell that is short.
    for (const Case& c : {Case{3, 4}, Case{1, 1}}) {
        stage.models.PlayerModel.Spells = {record("coolness", c.count, 2)};
        std::optional<SpellUpgradedEvent> upgraded;
        stage.events.Subscribe<SpellUpgradedEvent>([&](const SpellUpgradedEvent& m) {
            upgraded = m;
            return true;
        });
        backend.OnUpgrade = [](const std::string&, const std::string& catalog,
                               IBackendClient::Callback<std::optional<UpgradeResult>> callback) {
            EXPECT_EQ(catalog, "Spell");
            // The checks below tie the first number to the player's gold and the last to the
            // spell's new level; both are taken over as totals, not added.
            callback(std::nullopt, UpgradeResult{100, 20, 3});
        };
        manager->UpgradeSpell("coolness");
        const SpellPersistentModel& spell = stage.models.PlayerModel.Spells[0];
        EXPECT_EQ(spell.UpgradeLevel, 3);
        EXPECT_EQ(spell.Count, c.expected) << "from " << c.count << " of 3";
        EXPECT_EQ(stage.models.PlayerModel.Properties.Gold, 100);
        ASSERT_TRUE(upgraded);
        EXPECT_EQ(upgraded->NewModel.MaxCount, 4);
    }
}

TEST_F(SpellManagerTest, AnUpgradeOfASpellThePlayerDoesNotHaveChangesNothing) {
    brindle::LogCapture log;
    stage.models.PlayerModel.Spells = {record("coolness", 3, 2)};
    // The player owns only "coolness", so the request must stop before the backend is called, with
    // an error that names the missing kind.
    manager->UpgradeSpell("roots");
    EXPECT_EQ(backend.Calls["Upgrade"], 0);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "roots"));
    EXPECT_EQ(stage.models.PlayerModel.Spells[0].UpgradeLevel, 2);
}

TEST_F(SpellManagerTest, OnePurchaseAtATime) {
    // Keeping the callback instead of calling it leaves the first purchase unanswered for as long
    // as the test wants.
    IBackendClient::Callback<std::optional<BuySpellChargeResult>> held;
    backend.OnBuySpellCharge = [&](const std::string&,
                                   IBackendClient::Callback<std::optional<BuySpellChargeResult>> c) {
        held = std::move(c);
    };
    manager->BuySpellCharge("coolness");
    // This second request is dropped, not queued: the call count is still 1, and it rises to 2
    // only through the new request made after the answer.
    manager->BuySpellCharge("coolness");
    EXPECT_EQ(backend.Calls["BuySpellCharge"], 1);
    BuySpellChargeResult result;
    result.SpellsPersistents = std::vector<SpellPersistentModel>{record("coolness", 2)};
    result.NewPlayerScrolls = 7;
    held(std::nullopt, result);
    // The player had no spell records before this, so the entry can only come from the list in the
    // answer.
    EXPECT_EQ(stage.models.PlayerModel.Spells.at(0).Count, 2);
    EXPECT_EQ(stage.models.PlayerModel.Properties.Scrolls, 7);
    manager->BuySpellCharge("coolness");
    EXPECT_EQ(backend.Calls["BuySpellCharge"], 2);
}

TEST_F(SpellManagerTest, ASyncAnsweredDuringABattleKeepsItsSpentChargesAndTheEndSendsThem) {
    stage.models.PlayerModel.Spells = {record("coolness", 2, 1, 0)};
    IBackendClient::Callback<std::optional<std::vector<SpellPersistentModel>>> held;
    std::vector<std::optional<std::vector<SpellPersistentModel>>> sent;
    backend.OnUpdateSpellsPersistents =
        [&](const std::optional<std::vector<SpellPersistentModel>>& list,
            IBackendClient::Callback<std::optional<std::vector<SpellPersistentModel>>> c) {
            sent.push_back(list);
            // A request that carries a list is echoed back at once; one without a list is the
            // plain refill question, and its callback is held until the battle is under way.
            if (list) return c(std::nullopt, list);
            held = std::move(c);
        };
    manager->Initialize(DateTime::Now());
    frames(1);
    ASSERT_TRUE(held) << "a refill timer of 0 asks at once";
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    stage.models.PlayerModel.Spells[0].Count = 1;  // spent by the spells panel
    // The late answer offers 3 charges, counted before the battle. Taking it would give back the
    // charge just spent, so the count must stay at 1.
    held(std::nullopt, std::vector<SpellPersistentModel>{record("coolness", 3)});
    EXPECT_EQ(stage.models.PlayerModel.Spells[0].Count, 1);
    EXPECT_TRUE(manager->RefillTimers().empty()) << "no refill timers during a battle";
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    // The first request was the refill question without a list. The second is sent when the battle
    // is won and carries the count of 1, so the backend learns what was spent.
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_TRUE(sent[1]);
    EXPECT_EQ(sent[1]->at(0).Count, 1);
}

TEST_F(SpellManagerTest, ASyncThatBringsNothingNewIsNotRepeatedEveryFrame) {
    // Short of charges with no time left to wait, and a backend that answers no records (the offline client).
    stage.models.PlayerModel.Spells = {record("coolness", 1, 1, 0)};
    manager->Initialize(DateTime::Now());
    frames(1);
    // One request at the first frame, none in the next 2 s and exactly one more by about 11 s: the
    // pause after a fruitless answer has to fall between those bounds.
    EXPECT_EQ(backend.Calls["UpdateSpellsPersistents"], 1);
    frames(100);  // 2 s
    EXPECT_EQ(backend.Calls["UpdateSpellsPersistents"], 1);
    frames(450);  // 9 s more: past the back-off
    EXPECT_EQ(backend.Calls["UpdateSpellsPersistents"], 2);
}

TEST_F(SpellManagerTest, OnlySpellsShortOfChargesGetRefillTimers) {
    stage.models.PlayerModel.Spells = {record("coolness", 3), record("roots", 1), record("ice-trap", 0)};
    manager->Initialize(DateTime::Now());
    // Coolness has its 3 of 3 charges and needs no timer. The other two are short, and they are
    // listed in the order of the player's records.
    EXPECT_EQ(manager->RefillTimers(), (std::vector<std::string>{"roots", "ice-trap"}));
}

}  // namespace
}  // namespace brindlemark

namespace brindlemark {
namespace {

// Two durations are at work: the argument is how long the spell itself runs, while the fixed 3 s
// belong to the impact it puts on a character. Only "ice-trap" gets its own impact type; other
// kinds share the elemental one.
SpellModel lasting(const std::string& kind, float duration) {
    SpellModel spell;
    spell.Kind = kind;
    spell.Duration = duration;
    spell.Impact.Type = kind == "ice-trap" ? EImpactType::IceTrap : EImpactType::ElementalDamage;
    spell.Impact.Element = ESpecialDamageType::Ice;
    spell.Impact.Duration = 3.0f;
    spell.Impact.AdditionalValue = 0.5f;
    return spell;
}

TEST_F(SpellManagerTest, CoolnessOnTheNearestSectorChillsItAndItsOneNeighbour) {
    enemyIn(0);
    enemyIn(1);
    CharacterBehaviour& far = enemyIn(2);
    // Sector 0 is at the end of the row, so its only neighbour is sector 1. That gives two sectors
    // and two chilled enemies, and the one in sector 2 is left alone.
    manager->CastSpell(lasting("coolness", 8.0f), &sectors[0]->GetGameObject());
    ASSERT_EQ(manager->RunningSpells().size(), 1u);
    const auto* coolness = dynamic_cast<const SpellCoolness*>(manager->RunningSpells()[0]);
    ASSERT_NE(coolness, nullptr);
    EXPECT_EQ(coolness->Sectors().size(), 2u);
    EXPECT_EQ(impactsOf(EImpactType::ElementalDamage), 2);
    // An enemy that walks into a chilled sector is reached by the next cast, 2 s later.
    sectors[2]->enemies.clear();
    sectors[1]->enemies.emplace_back(&far.GetGameObject());
    // 105 frames are 2.1 s, past the repeat at 2 s but within the 3 s an impact lasts. The total
    // is 3 and not 5, so the repeat must not stack a second impact on the two already chilled.
    frames(105);
    EXPECT_EQ(impactsOf(EImpactType::ElementalDamage), 3);
}

TEST_F(SpellManagerTest, LastingSpellsEndByTheirTimeOrWithTheBattle) {
    // The ice trap needs an enemy to freeze, and the bombardment needs a squad on the field or it
    // would not start.
    enemyIn(3);
    manager->CastSpell(lasting("ice-trap", 1.0f), &sectors[3]->GetGameObject());
    manager->CastSpell(lasting("coolness", 30.0f), &sectors[4]->GetGameObject());
    manager->CastSpell(lasting("bombardment", 30.0f), nullptr);
    EXPECT_EQ(impactsOf(EImpactType::IceTrap), 1);
    EXPECT_EQ(manager->RunningSpells().size(), 3u);
    // 55 frames are 1.1 s, enough to end the 1 s trap only. The two 30 s spells are still running,
    // so only the message below can end them this early.
    frames(55);
    EXPECT_EQ(manager->RunningSpells().size(), 2u);
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Leave, {}));
    EXPECT_TRUE(manager->RunningSpells().empty());
}

// The bombardment is cast without a target, as the spells panel casts it: the airship is sent to the squad farthest
// from the tower, and an empty field takes the cast with nothing to show.
TEST_F(SpellManagerTest, TheBombardmentGoesForTheSquadFarthestFromTheTower) {
    manager->CastSpell(lasting("bombardment", 30.0f), nullptr);
    EXPECT_TRUE(manager->RunningSpells().empty()) << "no squad on the field";
    enemyIn(1);
    enemyIn(4);
    manager->CastSpell(lasting("bombardment", 30.0f), nullptr);
    ASSERT_EQ(manager->RunningSpells().size(), 1u);
    const auto* bombardment = dynamic_cast<const SpellBombardment*>(manager->RunningSpells()[0]);
    ASSERT_NE(bombardment, nullptr);
    // Of the occupied sectors 1 and 4 the higher index is the farther one, as sectors are numbered
    // outward from the tower.
    EXPECT_EQ(bombardment->TargetSector().Get(), &sectors[4]->GetGameObject());
}

TEST_F(SpellManagerTest, AnIceTrapOnAnEmptySectorFreezesNobody) {
    manager->CastSpell(lasting("ice-trap", 4.0f), &sectors[5]->GetGameObject());
    // The trap runs even with nobody to freeze; a cast without a target must then leave this count
    // at 1.
    EXPECT_EQ(manager->RunningSpells().size(), 1u);
    EXPECT_TRUE(impacts.Impacts().empty());
    manager->CastSpell(lasting("ice-trap", 4.0f), nullptr);
    EXPECT_EQ(manager->RunningSpells().size(), 1u) << "no sector, no spell";
}

}  // namespace
}  // namespace brindlemark
