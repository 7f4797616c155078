/*
 * Checks what the factory builds for a given object or impact: a searcher that hands out victims
 * one at a time, or a list of squads that an impact reaches. Small fakes replace the sector,
 * floor, tower, zone and squad, and return whatever a test puts in their public fields. The
 * fixture lays out six sectors under one tagged zone and links each squad to its sector; a sector
 * learns of its squad only when a test calls occupy. Several tests change a fake or a health value
 * after the searcher exists, so results have to follow the current state rather than the state at
 * creation.
 */
#include "battle/ai/target_searcher_factory.hpp"

#include "battle/ai/i_squad.hpp"
#include "battle/pathfinding/object_tags.hpp"
#include "battle/tower/i_defence_zone.hpp"
#include "battle/tower/i_tower_floors.hpp"
#include "battle/zones/i_battle_sector.hpp"
#include "battle/zones/i_battle_zone.hpp"
#include "foundation/models/impact_model.hpp"
#include "tests/support/battle_stage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace brindlemark {
namespace {

using Objects = std::vector<brindle::Ref<brindle::GameObject>>;

class FakeSector final : public brindle::Component, public IBattleSector {
public:
    int SectorIndex() const override { return index; }
    Objects GetEnemies() const override { return enemies; }
    ISquad* SectorSquad() const override { return squad; }
    int index = 0;
    Objects enemies;
    ISquad* squad = nullptr;
};

class FakeFloor final : public brindle::Component, public IDefenceZone {
public:
    Objects GetAttachedCharacters() const override { return defenders; }
    Objects defenders;
};

class FakeTower final : public brindle::Component, public ITowerFloors {
public:
    Objects GetAllFloors() const override { return floors; }
    // The empty braces give an optional without a value, not a present but empty list.
    std::optional<std::vector<IDefenceZone*>> GetSplashFloors(const IDefenceZone&) const override { return {}; }
    Objects floors;
};

class FakeZone final : public brindle::Component, public IBattleZone {
public:
    const Objects& SectorObjects() const override { return sectors; }
    Objects sectors;
};

struct FakeSquad final : ISquad {
    IBattleSector* GetSector() const override { return sector; }
    bool IsSupport() const override { return support; }
    // The fake has no members to offer, so squad tests rest on the sector link and the support
    // flag alone.
    std::vector<brindle::Ref<brindle::GameObject>> GetAll() const override { return {}; }
    IBattleSector* sector = nullptr;
    bool support = false;
};

class TargetSearcherFactoryTest : public ::testing::Test {
protected:
    // The factory is constructed before the zone object exists, so it cannot have found the zone
    // in its constructor.
    TargetSearcherFactoryTest() : factory(stage.models, &stage.scene) {
        brindle::GameObject& zoneObject = stage.scene.CreateGameObject("BattleZone");
        zoneObject.SetTag(ObjectTags::BATTLE_ZONE);
        zone = &zoneObject.AddComponent<FakeZone>();
        for (int i = 0; i < 6; ++i) {
            brindle::GameObject& go = stage.scene.CreateGameObject("Sector" + std::to_string(i));
            FakeSector& sector = go.AddComponent<FakeSector>();
            sector.index = i;
            sectors.push_back(&sector);
            zone->sectors.emplace_back(&go);
            // This links squad to sector in one direction. The sector's own squad pointer stays
            // null, which leaves the sector empty until occupy sets it.
            squads[i].sector = &sector;
        }
    }

    // Health is written again on the finished character's model, so the tests do not depend on
    // what creation does with the value passed in. A health of 0 gives a dead fighter that still
    // has its game object.
    CharacterBehaviour& fighter(int health) {
        EnemyModel model;
        model.Health = InteractiveProperty<int>(health, 100);
        CharacterBehaviour& c = stage.enemy(model);
        c.Model().Health.Value = health;
        return c;
    }

    // Puts squad i into its sector.
    void occupy(std::initializer_list<int> indices) {
        for (int i : indices) sectors[static_cast<size_t>(i)]->squad = &squads[i];
    }

    // A missing list and an empty list both come out as an empty vector, so a test that must tell
    // them apart looks at the optional itself. Every squad in the list needs a sector, because
    // GetSector is dereferenced.
    std::vector<int> indices(const std::optional<std::vector<ISquad*>>& found) {
        std::vector<int> out;
        if (found)
            for (ISquad* squad : *found) out.push_back(squad->GetSector()->SectorIndex());
        return out;
    }

    // Must stay declared before the factory: members are initialized in declaration order, and the
    // factory's constructor takes the stage's models and scene.
    testing::BattleStage stage;
    TargetSearcherFactory factory;
    FakeZone* zone = nullptr;
    std::vector<FakeSector*> sectors;
    FakeSquad squads[6];
};

TEST_F(TargetSearcherFactoryTest, SearchersHandOutOnlyLivingVictims) {
    FakeSector& sector = *sectors[2];
    CharacterBehaviour& dying = fighter(0);
    CharacterBehaviour& living = fighter(40);
    sector.enemies = {dying.GetGameObject().GetRef(), living.GetGameObject().GetRef()};
    std::shared_ptr<ITargetSearcher> searcher = factory.Create(&sector.GetGameObject());
    ASSERT_TRUE(searcher);
    // One draw could miss the dead fighter by luck. If the pick were an even draw between the two,
    // a dead one would stay unseen through 20 draws about once in a million runs.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(searcher->FindNextTarget().Get(), &living.GetGameObject());
    // The same searcher is asked again, so health has to be checked at each call and not just when
    // the searcher is made.
    living.Model().Health.Value = 0;
    EXPECT_FALSE(searcher->FindNextTarget());

    brindle::GameObject& floorObject = stage.scene.CreateGameObject("Floor");
    FakeFloor& floor = floorObject.AddComponent<FakeFloor>();
    floor.defenders = {dying.GetGameObject().GetRef()};
    // A floor whose sole defender is dead still gets a searcher; it is the search that comes back
    // empty.
    std::shared_ptr<ITargetSearcher> defenders = factory.Create(&floorObject);
    ASSERT_TRUE(defenders);
    EXPECT_FALSE(defenders->FindNextTarget());
}

TEST_F(TargetSearcherFactoryTest, TheTowerSearcherGivesNoneOnceTheTowerHasFallen) {
    brindle::GameObject& towerObject = stage.scene.CreateGameObject("Tower");
    FakeTower& tower = towerObject.AddComponent<FakeTower>();
    tower.floors = {stage.scene.CreateGameObject("F0").GetRef(), stage.scene.CreateGameObject("F1").GetRef()};
    stage.models.PlayerModel.Properties.Health = InteractiveProperty<int>(100, 100);
    std::shared_ptr<ITargetSearcher> searcher = factory.Create(&towerObject);
    ASSERT_TRUE(searcher);
    std::set<brindle::GameObject*> seen;
    // Fifty draws make it practically certain that both floors turn up. A size of exactly 2 also
    // rules out an empty result among them, since a null pointer would count as a third entry.
    for (int i = 0; i < 50; ++i) seen.insert(searcher->FindNextTarget().Get());
    EXPECT_EQ(seen.size(), 2u);
    // The floors are still listed at this point; the player's health of 0 alone ends the search.
    stage.models.PlayerModel.Properties.Health.Value = 0;
    EXPECT_FALSE(searcher->FindNextTarget());
}

TEST_F(TargetSearcherFactoryTest, AnUnknownTargetGivesNoSearcher) {
    brindle::LogCapture log;
    EXPECT_FALSE(factory.Create(&stage.scene.CreateGameObject("Rock")));
    EXPECT_FALSE(factory.Create(nullptr));
    // Both calls have to log: the rock, which carries none of the fake components, and the null
    // pointer.
    EXPECT_EQ(log.Count("Unknown object used as a target for squad"), 2);
}

TEST_F(TargetSearcherFactoryTest, AroundReachesTheSectorsWithinTheRadiusFromTheEdges) {
    occupy({0, 1, 2, 3, 4, 5});
    ImpactModel impact;
    impact.CastType = ECastType::Around;
    impact.Radius = 2;
    // Around sector 0 a radius of 2 spans -2 to 2, of which only 1 and 2 remain once the missing
    // sectors and the caster's own are left out. The lists are compared unsorted, so ascending
    // order is part of the expectation.
    EXPECT_EQ(indices(factory.Create(squads[0], impact)), (std::vector<int>{1, 2}));
    EXPECT_EQ(indices(factory.Create(squads[5], impact)), (std::vector<int>{3, 4}));
    squads[4].support = true;  // support squads are never among them
    // The skipped squad 4 is not made up for by reaching further: sector 2 stays outside the
    // radius.
    EXPECT_EQ(indices(factory.Create(squads[5], impact)), (std::vector<int>{3}));
}

TEST_F(TargetSearcherFactoryTest, RandomDrawsDistinctSquadsOfOtherSectors) {
    occupy({1, 3, 4});
    squads[4].support = true;
    ImpactModel impact;
    impact.CastType = ECastType::Random;
    // Three are asked for but only two other sectors are occupied, so the draw has to stop at two
    // without repeating one. Unlike with Around, the support squad 4 is among the results.
    impact.CastCount = 3;
    std::vector<int> found = indices(factory.Create(squads[1], impact));
    // The draw may come in any order, so it is sorted before the comparison.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{3, 4}));
    impact.CastCount = 0;
    // A count of 0 gives a list that is present but empty. The optional is asserted first because
    // the next line dereferences it.
    ASSERT_TRUE(factory.Create(squads[1], impact));
    EXPECT_TRUE(factory.Create(squads[1], impact)->empty());

    // No list at all without a sector or without a cast type.
    FakeSquad homeless;
    EXPECT_FALSE(factory.Create(homeless, impact));
    impact.CastType = ECastType::None;
    EXPECT_FALSE(factory.Create(squads[1], impact));
}

}  // namespace
}  // namespace brindlemark
