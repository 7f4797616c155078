/*
 * Casts the bombardment spell onto a row of six stub sectors and checks where its airship is sent.
 * The test marks which sectors hold a squad, then sends a squad event; the spell asks the context
 * again and may choose a new target, which shows in the airship's destination. The context builds
 * real airships in the stage's scene but gives them nothing to drop. Finishing the spell turns the
 * airship back and ends its interest in squad events.
 */
#include "battle/spells/spell_bombardment.hpp"

#include "battle/ai/i_squad.hpp"
#include "battle/spells/airship_behaviour.hpp"
#include "battle/spells/i_spell_context.hpp"
#include "battle/zones/i_battle_sector.hpp"
#include "foundation/events/squad_changed_sector_event.hpp"
#include "foundation/events/squad_destroyed_event.hpp"
#include "tests/support/battle_stage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark {
namespace {

// A squad without members or sector; for these tests it matters only that a sector can return a
// pointer that is not null.
class Squad final : public ISquad {
public:
    IBattleSector* GetSector() const override { return nullptr; }
    bool IsSupport() const override { return false; }
    std::vector<brindle::Ref<brindle::GameObject>> GetAll() const override { return {}; }
};

// It is a component as well as a sector, so that it can be found on its game object with
// GetComponent.
class Sector final : public brindle::Component, public IBattleSector {
public:
    int SectorIndex() const override { return index; }
    std::vector<brindle::Ref<brindle::GameObject>> GetEnemies() const override { return {}; }
    // The method is const but the interface asks for a mutable squad, hence the cast; the squad
    // lives inside the sector, so nobody else may delete it.
    ISquad* SectorSquad() const override { return holdsSquad ? const_cast<Squad*>(&squad) : nullptr; }
    int index = 0;
    bool holdsSquad = false;
    Squad squad;
};

// Six sectors 100 units apart (sector i at x = -100 i, effects 40 units above the ground); effects are bare
// airships.
class Context final : public ISpellContext {
public:
    explicit Context(testing::BattleStage& stage) : _stage(stage) {
        for (int i = 0; i < 6; ++i) {
            brindle::GameObject& go = stage.scene.CreateGameObject("Sector" + std::to_string(i));
            go.GetTransform().SetPosition({-100.0f * static_cast<float>(i), 0.0f, 0.0f});
            go.AddComponent<Sector>().index = i;
            sectors.push_back(&go);
        }
    }
    std::vector<brindle::GameObject*> GetSectors() const override { return sectors; }
    // The list is built anew on each call, so a changed flag counts at once. It keeps sector
    // order, which decides ties between equally near sectors.
    std::vector<brindle::GameObject*> GetSectorsWithSquad() const override {
        std::vector<brindle::GameObject*> holding;
        for (brindle::GameObject* go : sectors)
            if (go->GetComponent<Sector>()->holdsSquad) holding.push_back(go);
        return holding;
    }
    EventService& GetEventService() override { return _stage.events; }
    ImpactManager* GetImpactManager() override { return nullptr; }
    brindle::Vector3 GetSectorPosition(const brindle::GameObject& target) const override {
        return target.GetTransform().Position() + brindle::Vector3{0.0f, 40.0f, 0.0f};
    }
    brindle::GameObject* CreateEffect(brindle::Vector3 position, const std::string& effectKind) override {
        brindle::GameObject& go = _stage.scene.CreateGameObject(effectKind);
        go.GetTransform().SetPosition(position);
        // The component has to be on the object before it is returned, because the spell takes its
        // airship from there.
        go.AddComponent<AirshipBehaviour>().Inject(_stage.time, _stage.events, nullptr, nullptr);
        effects.push_back(effectKind);
        return &go;
    }
    brindle::GameObject* CreateEffectOnSector(const brindle::GameObject& target, const std::string& kind) override {
        return CreateEffect(GetSectorPosition(target), kind);
    }
    // The spell stays with the unique_ptr of the test, so there is nothing to release here.
    void FinishSpell(SpellBase&) override {}

    // Plain pointers into the scene, which owns the objects; the place in the list is the sector
    // index.
    std::vector<brindle::GameObject*> sectors;
    std::vector<std::string> effects;

private:
    // Only a reference, so the stage must outlive the context.
    testing::BattleStage& _stage;
};

class SpellBombardmentTest : public ::testing::Test {
protected:
    SpellBombardmentTest() : context(stage) {
        spell.Kind = "bombardment";
        spell.Damage = 30.6f;
    }

    std::unique_ptr<SpellBombardment> cast(int sector) {
        auto bombardment = std::make_unique<SpellBombardment>(spell, context, stage.time,
                                                              context.sectors[static_cast<size_t>(sector)]->GetRef());
        // The event service is handed over before Start, so that the spell has it from its first
        // step.
        bombardment->SetEventService(stage.events);
        bombardment->Start();
        return bombardment;
    }
    void squadsIn(std::vector<int> holding) {
        // Clearing first makes the given list the complete set of sectors with a squad, whatever
        // an earlier call left behind.
        for (brindle::GameObject* go : context.sectors) go->GetComponent<Sector>()->holdsSquad = false;
        for (int i : holding) context.sectors[static_cast<size_t>(i)]->GetComponent<Sector>()->holdsSquad = true;
    }

    // The stage must stay declared before the context, which uses it in its constructor and refers
    // to it until the end.
    testing::BattleStage stage;
    Context context;
    SpellModel spell;
};

TEST_F(SpellBombardmentTest, TheAirshipSetsOutFromTheFarEndOfTheFieldForAPointAboveTheSector) {
    auto bombardment = cast(3);
    ASSERT_EQ(context.effects, std::vector<std::string>{"Airship"});
    AirshipBehaviour* airship = bombardment->Airship();
    ASSERT_NE(airship, nullptr);
    EXPECT_EQ(airship->GetTransform().Position(), (brindle::Vector3{280.0f, 305.0f, 0.0f}));
    // The sector lies at x = -300 and the aim is 55 to its right: -300 + 55 = -245. The height
    // equals that of the start, so the flight is level.
    EXPECT_EQ(airship->Destination(), (brindle::Vector3{-245.0f, 305.0f, 0.0f}));
    EXPECT_EQ(airship->State(), EAirshipState::Movement);
    // The bombs carry the spell's damage, truncated, in a blast of 50 units.
    EXPECT_EQ(airship->BombWeapon().Damage, 30);
    EXPECT_EQ(airship->BombWeapon().BulletKind, "Bomb");
    EXPECT_EQ(airship->BombWeapon().CollisionType, ECollisionType::Explosion);
    EXPECT_TRUE(airship->BombWeapon().Explodes);
    EXPECT_EQ(airship->BombWeapon().ExplosionRadius, 50.0f);
}

TEST_F(SpellBombardmentTest, RetargetsToTheNearestSectorWithASquadOnlyWhenItsOwnIsEmpty) {
    struct Case {
        int target;
        std::vector<int> squads;
        int expected;
    };
    // From sector 3 at x = -300, sector 4 is 100 away and sector 1 is 200, so 4 wins; sectors 1
    // and 5 are both 200 away.
    const Case cases[] = {
        {3, {1, 4}, 4},  // the nearer one
        {3, {1, 5}, 1},  // a tie: the first in sector order
        {2, {2, 5}, 2},  // its own sector still holds a squad
        {3, {}, 3},      // nobody left: it stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        squadsIn({});
        auto bombardment = cast(c.target);
        squadsIn(c.squads);
        // The event names neither squad nor sector, so the new target can only come from the
        // context.
        stage.events.SendMessage(SquadDestroyedEvent(nullptr, nullptr));
        EXPECT_EQ(bombardment->TargetSector().Get(), context.sectors[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(bombardment->Airship()->Destination().x, -100.0f * static_cast<float>(c.expected) + 55.0f);
        // A finished spell no longer answers squad events, so it cannot interfere with the next
        // case on the same event service.
        bombardment->Finish();
    }
}

TEST_F(SpellBombardmentTest, FollowsASquadThatChangesSectorAndFliesBackAtTheEnd) {
    squadsIn({2});
    auto bombardment = cast(2);
    squadsIn({1});
    stage.events.SendMessage(SquadChangedSectorEvent(nullptr, context.sectors[1]->GetRef()));
    EXPECT_EQ(bombardment->TargetSector().Get(), context.sectors[1]);

    bombardment->Finish();
    AirshipBehaviour* airship = bombardment->Airship();
    EXPECT_EQ(airship->State(), EAirshipState::GoBack);
    EXPECT_EQ(airship->Destination().x, 0.0f);
    // Finished, it follows nobody any more.
    squadsIn({4});
    stage.events.SendMessage(SquadDestroyedEvent(nullptr, nullptr));
    // Had it still followed, the target would now be sector 4 and the destination -400 + 55 =
    // -345.
    EXPECT_EQ(airship->Destination().x, 0.0f);
}

}  // namespace
}  // namespace brindlemark
