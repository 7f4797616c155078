/*
 * Runs a weapon floor on a simulated battle stage and checks how its firing, its box-carrying
 * defenders and its weapon controller answer orders, deaths and battle events. The fixture builds
 * the floor and writes down each ShotEvent against a clock of its own, so frames have to go
 * through the fixture's tick rather than the stage's. The battle tests keep one order: build the
 * floor, place a sector if there is shooting, send Started, then call Attack. Results are read
 * from the zone's state, phase and walker, the weapon's state machine and the recorded shots.
 */
#include "battle/tower/weapon_zone_behaviour.hpp"

#include "battle/ai/character_view.hpp"
#include "battle/armory/weapon_controller.hpp"
#include "battle/tower/tower_state_machine.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/shot_event.hpp"
#include "foundation/events/weapon_assigned_event.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "tests/support/battle_stage.hpp"
#include "tests/support/sector_stage.hpp"
#include "tests/support/tower_stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using testing::BattleStage;
using Phase = WeaponZoneBehaviour::EMoveDirection;

class WeaponZoneBehaviourTest : public ::testing::Test {
protected:
    WeaponZoneBehaviourTest()
        : index(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"), resources(index), factory(stage) {
        // The balance is read from the project's own asset folder, so the figures the tests
        // expect, such as the cooldown and the damage, follow edits to those assets.
        stage.balance.Init(BalanceDataReader::FromResources(resources));
        PlayerModel& player = stage.models.PlayerModel;
        player.Weapons = {{"ballista-1", 1}, {"ballista-2", 1}};
        // Gives the Ids "d-1" to "d-3", by which floor() assigns defenders; a test naming another
        // Id would have no record behind it.
        for (int i = 1; i <= 3; ++i) {
            DefenderPersistentModel record;
            record.Id = "d-" + std::to_string(i);
            record.Kind = "bowman";
            record.Health = 50;
            player.Defenders.push_back(record);
        }
        // The handler reads the weapon's view, and weapon is null until floor() has run, so no
        // shot may be sent before that. Time, animation position and damage are copied at once
        // because the animation moves on afterwards.
        stage.events.Subscribe<ShotEvent>([this](const ShotEvent& e) {
            shots.push_back({clock, weaponView()->AnimationTime(), e.Weapon.Damage});
            return true;
        });
    }

    // A ballista floor: slots from x 500, the store at x 600, the ballista at x 560 (its animator plays the
    // committed controller of the floor's weapon).
    WeaponZoneBehaviour& floor(std::vector<std::string> defenders, bool holdPosition = false) {
        TowerZoneModel record;
        record.ZoneType = EZoneType::Ballista;
        record.Level = 1;
        record.AssignedDefenders = std::move(defenders);
        record.SetAssignedWeapon("ballista-1");
        // The record has to be in the player's list before SetModel below, which is given its
        // index and not its address: size less one, so 0 for the first floor.
        stage.models.PlayerModel.TowerZones.push_back(record);
        brindle::GameObject& marker = stage.scene.CreateGameObject("FirstDefenderPointMarker");
        marker.GetTransform().SetPosition({500.0f, 100.0f, 0.0f});
        brindle::GameObject& store = stage.scene.CreateGameObject("StoreMarker");
        store.GetTransform().SetPosition({600.0f, 100.0f, 0.0f});
        // A further call points weapon at the newest floor, and the shot handler and weaponView()
        // follow it.
        weapon = &stage.scene.CreateGameObject("TowerWeapon");
        weapon->GetTransform().SetPosition({560.0f, 100.0f, 0.0f});
        weapon->AddComponent<brindle::SpriteRenderer>();
        weapon->AddComponent<brindle::Animator>();
        brindle::GameObject& go = stage.scene.CreateGameObject("BallistaFloor");
        auto& zone = go.AddComponent<WeaponZoneBehaviour>();
        zone.FirstDefenderPointMarker = marker.GetRef();
        zone.StoreMarker = store.GetRef();
        zone.TowerWeapon = weapon->GetRef();
        // Holding keeps the defenders at their places, so a test of the weapon does not depend on
        // the shuttle's walking.
        zone._holdPosition = holdPosition;
        zone.Inject(stage.events, stage.models, factory, nullptr, stage.time, nullptr);
        zone.SetModel(DefenceZoneBehaviour::Record{stage.models.PlayerModel.TowerZones.size() - 1});
        useCommittedController("ballista-1");
        return zone;
    }

    // The folder constant and the kind are joined as plain text, so the constant must end with its
    // separator. A missing file makes the JSON parser throw, which fails the test instead of
    // leaving the animator without a controller.
    void useCommittedController(const std::string& kind) {
        const std::filesystem::path path = std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets" /
                                           (std::string(WeaponZoneBehaviour::WEAPON_ANIMATOR_FOLDER) + kind + ".json");
        std::ifstream in(path);
        weapon->GetComponent<brindle::Animator>()->SetController(
            brindle::AnimatorController::FromJson(nlohmann::ordered_json::parse(in), path.string()));
    }

    // floor() itself adds only a renderer and an animator, so the CharacterView looked up here has
    // to be on the object by the time a shot is recorded.
    ICharacterView* weaponView() const { return weapon->GetComponent<CharacterView>(); }

    // A sector within a ballista's reach with one enemy of plenty of health standing in it.
    BattleZoneSectorBehaviour& sectorWithEnemy() {
        // The sector spans x -100 to 100 and the enemy is put at 0, well inside it.
        BattleZoneSectorBehaviour& sector = testing::makeSector(stage.scene, stage.events, -100.0f, 100.0f, 3);
        // As in the game: a sector only notices characters as a body that moves.
        auto* body = sector.GetGameObject().GetComponent<brindle::Rigidbody2D>();
        body->SetBodyType(brindle::RigidbodyType2D::Dynamic);
        // A dynamic body would otherwise fall and leave the enemy behind.
        body->SetGravityScale(0.0f);
        EnemyModel enemy;
        enemy.Kind = "Target";
        // Far more than the few shots of a test can take away, so the enemy never dies by chance
        // and the sector empties only when a test makes it.
        enemy.Health = InteractiveProperty<int>(100000, 100000);
        stage.enemy(enemy, {0.0f, 0.0f, 0.0f});
        // The sector learns of the enemy through ticks, not when the enemy is created, so callers
        // get it back already filled.
        tick(3);
        EXPECT_EQ(sector.GetEnemies().size(), 1u);
        return sector;
    }

    // The clock moves after the stage has ticked, so a shot fired during a frame is stamped with
    // the time at which that frame began.
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            stage.tick();
            clock += BattleStage::FRAME;
        }
    }

    // The shuttle's phases as they change over the given seconds, with the walker at each change.
    std::vector<std::pair<Phase, CharacterBehaviour*>> watch(WeaponZoneBehaviour& zone, float seconds) {
        // Starting with the state on entry means back() is valid from the first comparison, and
        // that entry 0 is where the zone stood before any tick here.
        std::vector<std::pair<Phase, CharacterBehaviour*>> seen{{zone.MoveDirection(), zone.Walker()}};
        for (int i = 0; i < static_cast<int>(seconds / BattleStage::FRAME); ++i) {
            tick();
            // Compared once a frame: a new walker in an unchanged phase gives an entry, while two
            // changes within one frame give a single one.
            if (zone.MoveDirection() != seen.back().first || zone.Walker() != seen.back().second)
                seen.emplace_back(zone.MoveDirection(), zone.Walker());
        }
        return seen;
    }

    // Turns an attached object into the pointer type that Walker() returns, so the two can be
    // compared.
    static CharacterBehaviour* character(const brindle::Ref<brindle::GameObject>& go) {
        return go->GetComponent<CharacterBehaviour>();
    }

    // Health goes to zero before the event, so a handler that looks at the model already finds the
    // defender dead.
    void kill(CharacterBehaviour* defender) {
        defender->Model().Health.Value = 0;
        stage.events.SendMessage(CharacterDeadEvent(defender->GetGameObject().GetRef()));
    }

    // At is in seconds of the fixture's clock, but AnimationTime is a fraction of the attack clip:
    // 0.12 of a 0.45 s clip is 0.054 s.
    struct Shot {
        float At;
        float AnimationTime;
        int Damage;
    };

    // Members are initialised in this order, which the constructor needs: resources is made from
    // index, and factory from stage.
    BattleStage stage;
    brindle::AssetIndex index;
    brindle::TextResources resources;
    testing::CharacterFactory factory;
    brindle::GameObject* weapon = nullptr;
    std::vector<Shot> shots;
    float clock = 0.0f;
};

// The cooldown varies from shot to shot, so the test checks bounds on count, animation position
// and spacing instead of exact times.
TEST_F(WeaponZoneBehaviourTest, FiresOncePerAttackAnimationAtItsTwelfthHundredthThenWaitsForTheCooldown) {
    WeaponZoneBehaviour& zone = floor({"d-1"}, true);
    BattleZoneSectorBehaviour& sector = sectorWithEnemy();
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    const float ordered = clock;
    zone.Attack(sector.GetGameObject(), 3);
    EXPECT_EQ(zone.State(), EDefenceZoneState::Attack);
    tick(static_cast<int>(12.0f / BattleStage::FRAME));

    // ballista-1: a cooldown of 3 s (85 % to 115 %), an attack clip of 0.45 s.
    ASSERT_GE(shots.size(), 3u);
    // At the shortest cooldown, 0.85 x 3 = 2.55 s, shots fall near 0.05, 2.6, 5.15, 7.7 and 10.25
    // s; a sixth would come after the 12 s.
    EXPECT_LE(shots.size(), 5u);
    EXPECT_GE(shots[0].At - ordered, 0.12f * 0.45f);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_GE(shots[i].AnimationTime, 0.12f) << "shot " << i;
        // A shot can only fall on a frame, so it may be late by up to two frames, divided by 0.45
        // to make them a fraction of the clip.
        EXPECT_LT(shots[i].AnimationTime, 0.12f + 2 * BattleStage::FRAME / 0.45f) << "shot " << i;
        if (i > 0) {
            // One frame of slack, because both times are rounded to frames.
            EXPECT_GE(shots[i].At - shots[i - 1].At, 0.85f * 3.0f - BattleStage::FRAME) << "shot " << i;
        }
    }
}

TEST_F(WeaponZoneBehaviourTest, AnEmptiedSectorResetsTheFloorAndTheWeaponRests) {
    WeaponZoneBehaviour& zone = floor({"d-1"}, true);
    BattleZoneSectorBehaviour& sector = sectorWithEnemy();
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    zone.Attack(sector.GetGameObject(), 3);
    // Long enough for the first shot, while the second must still be waiting for its cooldown.
    tick(30);
    ASSERT_EQ(shots.size(), 1u);
    // Dead, the enemy is not aimed at any more; gone, it leaves the sector empty.
    const brindle::Ref<brindle::GameObject> enemy = sector.GetEnemies().at(0);
    // Only the health changes and no death event is sent, so the enemy stays listed in the sector
    // and the floor stays in Attack.
    character(enemy)->Model().Health.Value = 0;
    // Longer than the longest cooldown, 1.15 x 3 = 3.45 s, so a missing second shot means there
    // was no target and not that the weapon was still waiting.
    tick(static_cast<int>(4.0f / BattleStage::FRAME));
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_EQ(zone.State(), EDefenceZoneState::Attack);
    enemy->Destroy();
    tick(3);
    EXPECT_EQ(zone.State(), EDefenceZoneState::NoTarget);
    EXPECT_EQ(zone.WeaponStateMachine()->GetState(), TowerStateMachine::IDLE);
}

TEST_F(WeaponZoneBehaviourTest, HeldDefendersNeverMoveAndTheWeaponStillFires) {
    WeaponZoneBehaviour& zone = floor({"d-1", "d-2"}, true);
    BattleZoneSectorBehaviour& sector = sectorWithEnemy();
    std::vector<float> homes;
    for (const auto& go : zone.GetAttachedCharacters()) homes.push_back(go->GetTransform().Position().x);
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    zone.Attack(sector.GetGameObject(), 3);
    tick(static_cast<int>(5.0f / BattleStage::FRAME));
    EXPECT_FALSE(shots.empty());
    const auto defenders = zone.GetAttachedCharacters();
    // Exact equality holds because a held defender's position is never written, not even with the
    // same walk there and back.
    for (size_t i = 0; i < defenders.size(); ++i) EXPECT_EQ(defenders[i]->GetTransform().Position().x, homes[i]);
    // GetBox is the phase the shuttle starts in, so it has not advanced at all.
    EXPECT_EQ(zone.MoveDirection(), Phase::GetBox);
}

TEST_F(WeaponZoneBehaviourTest, ALoneDefenderCarriesBoxesWithoutWalkingHome) {
    WeaponZoneBehaviour& zone = floor({"d-1"});
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    // The walker is chosen while Started is handled, before any tick.
    CharacterBehaviour* only = zone.Walker();
    ASSERT_NE(only, nullptr);
    tick();
    EXPECT_TRUE(only->IsMoving());

    const auto seen = watch(zone, 12.0f);
    std::vector<Phase> phases;
    for (const auto& [phase, walker] : seen) {
        EXPECT_EQ(walker, only);
        phases.push_back(phase);
    }
    const std::vector<Phase> cycle = {Phase::GetBox,   Phase::EmptyHide, Phase::BoxShow,
                                      Phase::BringBox, Phase::BoxHide,   Phase::EmptyShow};
    // Seven entries are the fewest that show the cycle closing: entry 6 must be GetBox again, as 6
    // % 6 = 0. ReturnToPlace is absent from the cycle because there is nobody to hand over to.
    ASSERT_GE(phases.size(), cycle.size() + 1);
    for (size_t i = 0; i < phases.size(); ++i) EXPECT_EQ(phases[i], cycle[i % cycle.size()]) << "change " << i;
}

TEST_F(WeaponZoneBehaviourTest, WalkersTakeTurnsAndGoHomeAtTheBattleEnd) {
    WeaponZoneBehaviour& zone = floor({"d-1", "d-2"});
    const auto defenders = zone.GetAttachedCharacters();
    const float home = defenders[0]->GetTransform().Position().x;
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    // The first is back home when the second's turn comes.
    while (zone.Walker() == character(defenders[0])) tick();
    EXPECT_NEAR(defenders[0]->GetTransform().Position().x, home, 20.0f);
    // Ending and restarting the battle gives the first defender the first turn again, so the
    // recording below starts at the head of a round.
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    const auto seen = watch(zone, 20.0f);
    std::vector<Phase> first;
    for (const auto& [phase, walker] : seen)
        if (walker == character(defenders[0])) first.push_back(phase);
    const std::vector<Phase> cycle = {Phase::GetBox,  Phase::EmptyHide, Phase::BoxShow,      Phase::BringBox,
                                      Phase::BoxHide, Phase::EmptyShow, Phase::ReturnToPlace};
    ASSERT_GE(first.size(), cycle.size());
    EXPECT_TRUE(std::equal(cycle.begin(), cycle.end(), first.begin()));
    // Entries 0 to 6 are the first defender's full round, so entry 7 is the handover.
    ASSERT_EQ(seen[cycle.size()].second, character(defenders[1]));
    EXPECT_EQ(seen[cycle.size()].first, Phase::GetBox);

    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    EXPECT_EQ(zone.State(), EDefenceZoneState::Idle);
    // Checked without a tick: the phase turns while Won is handled, and the walk home takes up the
    // seconds that follow.
    EXPECT_EQ(zone.MoveDirection(), Phase::ReturnToPlace);
    tick(static_cast<int>(6.0f / BattleStage::FRAME));
    for (const auto& go : defenders) EXPECT_FALSE(character(go)->IsMoving());
}

TEST_F(WeaponZoneBehaviourTest, TheShuttleGoesOnWhenItsWalkerDies) {
    // The walker with the last turn too: the first one left carries on.
    for (size_t dying : {0u, 1u}) {
        SCOPED_TRACE(dying);
        // The new floor's record becomes index 0 again, and the last pass's record with its dead
        // defender is gone.
        stage.models.PlayerModel.TowerZones.clear();
        WeaponZoneBehaviour& zone = floor({"d-1", "d-2"});
        const auto defenders = zone.GetAttachedCharacters();
        stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
        // Let the first walker finish its round when the second is to die.
        while (zone.Walker() != character(defenders[dying])) tick();
        while (zone.MoveDirection() != Phase::BringBox) tick();

        kill(character(defenders[dying]));
        CharacterBehaviour* survivor = character(defenders[1 - dying]);
        EXPECT_EQ(zone.ShuttleDefenders(), std::vector<CharacterBehaviour*>{survivor});
        EXPECT_EQ(zone.Walker(), survivor);
        EXPECT_EQ(zone.MoveDirection(), Phase::GetBox);
        tick();
        EXPECT_TRUE(survivor->IsMoving());
        // The stage and this floor's object outlive the pass, so the battle is ended before the
        // next floor is built.
        stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    }
}

TEST_F(WeaponZoneBehaviourTest, TheLastDefenderDyingStopsTheWeaponAndTheFloorMidBattle) {
    WeaponZoneBehaviour& zone = floor({"d-1"});
    BattleZoneSectorBehaviour& sector = sectorWithEnemy();
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    zone.Attack(sector.GetGameObject(), 3);
    tick();
    // The lone defender is also the walker, so this death empties the shuttle and the floor
    // together.
    kill(zone.Walker());
    tick();
    EXPECT_EQ(zone.State(), EDefenceZoneState::Idle);
    EXPECT_EQ(zone.WeaponStateMachine()->GetState(), TowerStateMachine::IDLE);
    EXPECT_EQ(zone.Walker(), nullptr);
}

TEST_F(WeaponZoneBehaviourTest, ANewWeaponReplacesTheControllerWithTheFloorsDamageBonus) {
    WeaponZoneBehaviour& zone = floor({"d-1", "d-2"}, true);
    // Skills the defenders already have would add to the bonus, so only the two given below may
    // count. Points without a defender are skipped.
    for (const auto& point : zone.Points())
        if (point.Defender) point.Defender->Skills.clear();
    zone.Points()[0].Defender->Skills.emplace_back(std::make_unique<DamageSkillModel>(EZoneType::Ballista, 0.1f));
    zone.Points()[1].Defender->Skills.emplace_back(std::make_unique<DamageSkillModel>(EZoneType::Ballista, 0.2f));
    const WeaponController* before = zone.Controller();
    // Sent with no battle started: the swap does not wait for one.
    stage.events.SendMessage(WeaponAssignedEvent("ballista-2"));
    ASSERT_NE(zone.Controller(), nullptr);
    EXPECT_NE(zone.Controller(), before);
    EXPECT_EQ(zone.Controller()->Weapon().Kind, "ballista-2");
    // The bonuses are summed, 0.1 + 0.2 = 0.3; multiplying them one after the other would give 60
    // x 1.1 x 1.2 = 79.2.
    EXPECT_EQ(zone.Controller()->Weapon().Damage, 78);  // 60 x 1.3
    EXPECT_EQ(stage.models.PlayerModel.TowerZones.back().AssignedWeapon(), "ballista-2");
}

}  // namespace
}  // namespace brindlemark
