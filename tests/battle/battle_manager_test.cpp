/*
 * The tests drive BattleManager in a live scene built from the game's own templates and balance.
 * The fixture makes the services, one player with a single bow floor, and the ground; characters
 * come from the object factory. Most steps post an event on the stage's bus and read the result
 * straight from the models, the manager's counters or the events it sends back, with no frame in
 * between. Frames are ticked only where time matters: walking, shooting and the removal of bodies.
 */
#include "battle/battle_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/character_state_machine.hpp"
#include "battle/ai/character_view.hpp"
#include "battle/ai/target_searcher_factory.hpp"
#include "battle/armory/bullet_behaviour.hpp"
#include "battle/battle_types.hpp"
#include "battle/pathfinding/game_grid.hpp"
#include "battle/pathfinding/object_tags.hpp"
#include "battle/zones/i_battle_sector.hpp"
#include "engine/anim/anim_types.hpp"
#include "engine/anim/animator_system.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/platform/preferences.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/character_takes_damage_event.hpp"
#include "foundation/events/shot_event.hpp"
#include "foundation/events/tower_takes_damage_event.hpp"
#include "foundation/events/ui_end_battle_event.hpp"
#include "foundation/factories/bullet_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/pool.hpp"
#include "foundation/factories/pool_object.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/i_tutorial_state.hpp"
#include "foundation/services/time_service.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace brindlemark {
namespace {

// Fifty frames make one second, so tick(25) is half a second and tick(200) is four.
constexpr float FRAME = 0.02f;

// The whole battle ground as one sector: what the defender is told to shoot at.
class Field final : public brindle::Component, public IBattleSector {
public:
    int SectorIndex() const override { return 0; }
    std::vector<brindle::Ref<brindle::GameObject>> GetEnemies() const override { return enemies; }
    // The sector has no squad, so whoever asks must cope with null.
    ISquad* SectorSquad() const override { return nullptr; }
    // Filled by enemy() and not pruned here: the reference to a destroyed enemy stays in the list
    // and tests false.
    std::vector<brindle::Ref<brindle::GameObject>> enemies;
};

// The game's templates, balance and built-in player in a scene with physics and animators.
class BattleManagerTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and the initialisers depend on it: stage
    // comes first because the systems, factories, grid and manager take its scene, services or
    // event bus, and manager comes after bullets, objects and models. The models service receives
    // balance while it is still empty; the body below fills it before a test can ask for a unit.
    BattleManagerTest()
        : stage(testing::Stage::WithGameAssets([](brindle::TypeRegistry& r) {
              brindle::registerPhysicsTypes(r);
              brindle::registerAnimTypes(r);
              registerBattleTypes(r);
          })),
          physics(stage->Scene),
          animators(stage->Scene, stage->Container.Resolve<brindle::TextResources>(), nullptr),
          time(stage->Scene.GetTime()),
          models(balance),
          objects(stage->Services()),
          bullets(stage->Services()),
          grid(&stage->Scene),
          manager(stage->Events, bullets, objects, models, nullptr),
          searchers(models, &stage->Scene) {
        // The generator is shared by the whole process, so each test seeds it again; otherwise its
        // draws would depend on which tests ran before.
        brindle::Random::Shared().Seed(3);
        balance.Init(BalanceDataReader::FromResources(stage->Container.Resolve<brindle::TextResources>()));
        PlayerModel& player = models.PlayerModel;
        player.Properties.Health = InteractiveProperty<int>(1000, 1000);
        player.Weapons = {{"bow-1", 1}};
        // One default defender, whose fields are filled in below. Its Id is the key for both
        // GetDefender("d-1") and the floor's AssignedDefenders, so the three must stay equal.
        player.Defenders = {{}};
        player.Defenders[0].Id = "d-1";
        player.Defenders[0].Kind = "bowman";
        player.Defenders[0].UpgradeLevel = 1;
        player.Defenders[0].Health = 100;
        TowerZoneModel floor;
        floor.ZoneType = EZoneType::Bow;
        // The id must match the key in player.Weapons above.
        floor.SetAssignedWeapon("bow-1");
        floor.AssignedDefenders = {"d-1"};
        player.TowerZones = {floor};

        // The bindings refer to members of the fixture and are made before a test creates its
        // first character, so that components can be given these services.
        stage->Container.BindInstance(time).WithInterfaces<ITimeService>();
        stage->Container.BindInstance(balance);
        stage->Container.BindInstance(models);
        stage->Container.BindInstance(grid);
        stage->Container.BindInstance(manager);

        // The walkable ground, its top at the height characters stand on.
        brindle::GameObject& ground = stage->Scene.CreateGameObject("Ground");
        ground.SetTag(ObjectTags::PATH_GROUND);
        // The box is centred here: 130 + 52 / 2 = 156 is its top, the y at which enemy() places
        // characters, and it spans x from 0 to 1664. The defenders of the tests stand at x 1776,
        // beyond its right end.
        ground.GetTransform().SetPosition({832.0f, 130.0f, 0.0f});
        auto& box = ground.AddComponent<brindle::BoxCollider2D>();
        box.SetSize({1664.0f, 52.0f});
        box.SetTrigger(true);
        // Comes after the ground has its tag, place and size, since the grid is built from what
        // the scene holds at this moment.
        grid.BuildPathInformation();
        field = &stage->Scene.CreateGameObject("Field").AddComponent<Field>();
        stage->Scene.CreateGameObject("PoolContainer").SetTag(PoolObject::POOL_CONTAINER_TAG);
    }
    ~BattleManagerTest() override {
        // Both systems are members declared after stage, so they are destroyed before it. Taking
        // them out first keeps the scene from holding pointers to dead systems while it is torn
        // down.
        stage->Scene.RemoveSystem(animators);
        stage->Scene.RemoveSystem(physics);
    }

    // Looks up a human melee model of the given kind in the balance, builds it on top of the
    // ground at x and lists it in the field, where a searcher made for the field can find it.
    // Returns null when the balance has no such kind or the factory makes no object, so callers
    // assert on the result before using it.
    CharacterBehaviour* enemy(const std::string& kind, float x) {
        std::optional<EnemyModel> model =
            balance.GetEnemyModel(EnemyDescriptor(EEnemyRace::Human, EEnemyType::Melee, kind, 1));
        if (!model) return nullptr;
        brindle::GameObject* object =
            objects.Create(FactoryDescriptionBuilder::FromModel(*model).AtPosition({x, 156.0f, 0.0f}).Build());
        if (!object) return nullptr;
        field->enemies.emplace_back(object);
        return object->GetComponent<CharacterBehaviour>();
    }

    void tick(int frames) {
        for (int i = 0; i < frames; ++i) stage->Scene.Tick(FRAME);
    }

    // Must stay the first member: the others refer to its scene, bus and container, and so have to
    // be built after it and destroyed before it.
    std::unique_ptr<testing::Stage> stage;
    brindle::Physics2D physics;
    brindle::AnimatorSystem animators;
    TimeService time;
    BalanceService balance;
    GameModelService models;
    ObjectFactory objects;
    BulletFactory bullets;
    GameGrid grid;
    BattleManager manager;
    TargetSearcherFactory searchers;
    // Owned by the scene through its game object; the fixture only points to it.
    Field* field = nullptr;
};

// Runs the whole chain with no event posted by hand: the searcher finds targets in the field, the
// bowman shoots, the hits take health, and the manager counts the dead and lets their bodies go.
TEST_F(BattleManagerTest, ADefenderShootsWalkingEnemiesUntilTheyDie) {
    std::optional<DefenderModel> defenderModel = models.GetDefender("d-1");
    ASSERT_TRUE(defenderModel);
    brindle::GameObject* defenderObject = objects.Create(
        FactoryDescriptionBuilder::FromModel(*defenderModel).AtPosition({1776.0f, 340.0f, 0.0f}).Build());
    ASSERT_NE(defenderObject, nullptr);
    CharacterBehaviour& defender = *defenderObject->GetComponent<CharacterBehaviour>();
    ASSERT_NE(defender.Weapon(), nullptr);

    std::vector<brindle::Ref<CharacterBehaviour>> enemies;
    for (int i = 0; i < 3; ++i) {
        CharacterBehaviour* e = enemy("swordsman", 26.0f + 26.0f * static_cast<float>(i));
        ASSERT_NE(e, nullptr);
        // The three start at x 26, 52 and 78 and walk to 1400, 1370 and 1340. The one placed last
        // in the row gets the farthest goal, and all goals lie on the ground, 30 apart.
        e->Move({1400.0f - 30.0f * static_cast<float>(i), 156.0f, 0.0f});
        // Kept as references, not raw pointers, because the end of the test asks whether the
        // bodies still exist.
        enemies.emplace_back(e);
    }
    int deaths = 0, hits = 0;
    stage->Events.Subscribe<CharacterDeadEvent>([&](const CharacterDeadEvent&) {
        ++deaths;
        return true;
    });
    stage->Events.Subscribe<CharacterTakesDamageEvent>([&](const CharacterTakesDamageEvent&) {
        ++hits;
        return true;
    });

    // The floor's order, renewed whenever the defender's attack ends, for at most two minutes of game time.
    int frames = 0;
    // Each round is 25 frames, so the deaths and the defender's state are looked at every half
    // second; 6000 × 0.02 s = 120 s is the limit. Reaching it does not stop the test here: the
    // count below then fails and prints the hits and the time spent.
    for (; frames < 6000 && deaths < 3; frames += 25) {
        if (defender.CurrentState() != CharacterStateMachine::ATTACK)
            defender.Attack(searchers.Create(&field->GetGameObject()));
        tick(25);
    }
    EXPECT_EQ(deaths, 3) << hits << " hits in " << frames * FRAME << " s";
    // 200 frames are 4 s, one second more than the bodies need even when the last death came in
    // the final frame of the loop.
    tick(200);  // the bodies are removed 3 s after their deaths
    for (const auto& e : enemies) EXPECT_FALSE(e);
    EXPECT_EQ(manager.DeadUnitsCounter(), 3);
    // The living defender must still be registered, and is looked up by the very model object it
    // carries.
    EXPECT_EQ(manager.FindCharacter(*defender.ModelPtr()), &defender);
}

// Each armour point takes 30 % of the weapon's damage: 100 becomes 100, 70, 40 and 10 for armour 0
// to 3, and at 4 the result would be -20, so nothing is dealt.
TEST_F(BattleManagerTest, ArmourAbsorbsAShareOfTheDamageAndAKillIsCountedFirst) {
    CharacterBehaviour* target = enemy("swordsman", 300.0f);
    ASSERT_NE(target, nullptr);
    // Enough health to outlive all five hits, so their losses add up in one value.
    target->Model().Health = InteractiveProperty<int>(1000, 1000);
    target->Model().Resistance.Weapon = 0;
    std::vector<int> shown;
    stage->Events.Subscribe<CharacterTakesDamageEvent>([&](const CharacterTakesDamageEvent& e) {
        shown.push_back(e.Value);
        return true;
    });
    WeaponModel weapon;
    weapon.Damage = 100;
    for (int armour : {0, 1, 2, 3, 4}) {
        target->Model().Resistance.Weapon = armour;
        stage->Events.SendMessage(CharacterDamageInflictedEvent(target, weapon));
    }
    EXPECT_EQ(shown, (std::vector<int>{100, 70, 40, 10, 1}));  // fully absorbed still shows 1
    // 100 + 70 + 40 + 10 = 220. The 1 shown for the fifth hit is display only and is not taken
    // from health.
    EXPECT_EQ(target->Model().Health.Value, 1000 - 220);

    // Stays -1 if no death event arrives, so a missing event cannot pass for a power of 0.
    int powerAtDeath = -1;
    stage->Events.Subscribe<CharacterDeadEvent>([&](const CharacterDeadEvent&) {
        // Read inside the handler on purpose: the kill's power must already be in the manager's
        // total when the death is announced, not merely afterwards.
        powerAtDeath = manager.DeadUnitsPowerAmount();
        return true;
    });
    // The loop left armour at 4, which absorbs a hit of any size, 5000 included; without this
    // reset the target would not die.
    target->Model().Resistance.Weapon = 0;
    weapon.Damage = 5000;
    stage->Events.SendMessage(CharacterDamageInflictedEvent(target, weapon));
    // It is the only kill so far, so the total equals its own power. The target can still be read
    // because no frame has passed since its death.
    EXPECT_EQ(powerAtDeath, target->Enemy()->Power);
}

// The skill is tied to a zone type and the weapon is changed in place: 10 × 1.25 = 12.5 for the
// bow, while the rifle of another zone type keeps its 10.
TEST_F(BattleManagerTest, ADefendersDamageSkillRaisesOnlyTheWeaponOfItsFloor) {
    DefenderModel defender;
    defender.Skills.emplace_back(std::make_unique<DamageSkillModel>(EZoneType::Bow, 0.25f));
    WeaponModel bow, rifle;
    bow.ZoneType = EZoneType::Bow;
    rifle.ZoneType = EZoneType::Rifle;
    bow.Damage = rifle.Damage = 10;
    manager.ApplySkillsOnWeapon(defender, bow);
    manager.ApplySkillsOnWeapon(defender, rifle);
    EXPECT_EQ(bow.Damage, 12);  // 12.5 rounds to the even neighbour
    EXPECT_EQ(rifle.Damage, 10);
}

}  // namespace
}  // namespace brindlemark

namespace brindlemark {
namespace {

// Fires more shots than a pool may hold and checks that the surplus is dropped without harm to the
// shots before it.
TEST_F(BattleManagerTest, AFullPoolGivesNoProjectileAndTheShotIsSimplyNotSeen) {
    brindle::GameObject& shooterObject = stage->Scene.CreateGameObject("Shooter");
    shooterObject.GetTransform().SetPosition({1700.0f, 300.0f, 0.0f});
    // A shot event takes only a view of the shooter, so a bare view is enough and no full
    // character has to be built.
    CharacterView& shooter = shooterObject.AddComponent<CharacterView>(time, 1.0f);
    CharacterBehaviour* target = enemy("swordsman", 400.0f);
    ASSERT_NE(target, nullptr);
    WeaponModel bow;
    bow.Type = EWeaponType::Range;
    bow.BulletKind = "Arrow";
    // All shots go out with no frame between them, so no arrow can land and return to the pool.
    // The first MAX_COUNT requests each get one and the last five find the pool full.
    for (int i = 0; i < Pool::MAX_COUNT + 5; ++i)
        stage->Events.SendMessage(
            ShotEvent(bow, brindle::Ref<ICharacterView>(&shooter), target->GetGameObject().GetRef()));
    EXPECT_EQ(stage->Scene.FindComponents<BulletBehaviour>().size(), static_cast<size_t>(Pool::MAX_COUNT));
    // Lets the arrows fly for a tenth of a second; nothing is checked afterwards, the frames just
    // have to run through with the pool at its limit.
    tick(5);
}

}  // namespace
}  // namespace brindlemark

namespace brindlemark {
namespace {

TEST_F(BattleManagerTest, SmallHitsUnderArmourRoundHalvesToEven) {
    CharacterBehaviour* target = enemy("swordsman", 300.0f);
    ASSERT_NE(target, nullptr);
    std::vector<int> shown;
    stage->Events.Subscribe<CharacterTakesDamageEvent>([&](const CharacterTakesDamageEvent& e) {
        shown.push_back(e.Value);
        return true;
    });
    // 15 - 0.3 * 15 = 10.5 -> 10; 75 - 0.3 * 225 = 7.5 -> 8; 5 - 0.3 * 15 = 0.5 -> 0, shown as 1.
    const struct { int damage, armour, health; } cases[] = {{15, 1, 10}, {75, 3, 8}, {5, 3, 0}};
    for (const auto& c : cases) {
        // Health is refilled for each case, so every loss is measured from 1000 and not from what
        // the case before left.
        target->Model().Health = InteractiveProperty<int>(1000, 1000);
        target->Model().Resistance.Weapon = c.armour;
        WeaponModel weapon;
        weapon.Damage = c.damage;
        stage->Events.SendMessage(CharacterDamageInflictedEvent(target, weapon));
        // The health column holds what is really taken. It differs from the number shown in the
        // last case, where 0 is taken and 1 is shown.
        EXPECT_EQ(target->Model().Health.Value, 1000 - c.health) << c.damage << " vs " << c.armour;
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 8, 1}));
}

TEST_F(BattleManagerTest, OneDefendersDamageSkillsCompoundUnlikeAFloorsDefenders) {
    // Two skills of one defender each multiply in turn: 100 -> 110 -> 132 (a floor adds its defenders' skills
    // first and gives 130).
    DefenderModel defender;
    defender.Skills.emplace_back(std::make_unique<DamageSkillModel>(EZoneType::Bow, 0.1f));
    defender.Skills.emplace_back(std::make_unique<DamageSkillModel>(EZoneType::Bow, 0.2f));
    WeaponModel bow;
    bow.ZoneType = EZoneType::Bow;
    bow.Damage = 100;
    manager.ApplySkillsOnWeapon(defender, bow);
    EXPECT_EQ(bow.Damage, 132);
}

// One object answers both tutorial interfaces. Three answers come from public fields that are read
// on every call, so a test can change the rules between two events without handing the object over
// again; the other answers are fixed. By default the tutorial is showing, defenders can be hurt
// and one-shot kills are off.
class TutorialGate final : public ITutorialGate, public ITutorialState {
public:
    bool CanUseTacticalPause() const override { return true; }
    bool CanAttackEnemiesOnWay() const override { return true; }
    bool CanDamageOnDefenders() const override { return damageOnDefenders; }
    bool CanUseOneShot() const override { return oneShot; }
    bool CanPressSprite(const std::string&) const override { return true; }
    bool CanPressButton(const std::string&) const override { return true; }
    bool HasPlayingStage() const override { return true; }
    bool HasWaitSpriteClick() const override { return false; }
    bool IsShowing() const override { return showing; }
    bool damageOnDefenders = true;
    bool oneShot = false;
    bool showing = true;
};

// Walks one tutorial object through its rules in turn: the ram, the one-shot kill, the tower's
// floor and the spared defender. The fields keep their values from one part to the next.
TEST_F(BattleManagerTest, TheTutorialSparesTheTowerAndDefendersAndTheRamLastsAFewBlows) {
    TutorialGate tutorial;
    // The same object is passed in both roles. The manager is given pointers to a local, so the
    // events that consult the tutorial have to be sent before this test returns.
    manager.SetTutorial({&tutorial, &tutorial});
    CharacterBehaviour* ram = enemy("swordsman", 300.0f);
    ASSERT_NE(ram, nullptr);
    // Changing the kind is all that makes this swordsman the ram.
    ram->Enemy()->Kind = BattleManager::TUTORIAL_RAM;
    ram->Model().Health = InteractiveProperty<int>(30, 30);
    WeaponModel weapon;
    // Far more than the ram's 30 health, so an ordinary enemy would fall to the first blow.
    weapon.Damage = 500;
    std::vector<int> health;
    for (int i = 0; i < 6; ++i) {
        stage->Events.SendMessage(CharacterDamageInflictedEvent(ram, weapon));
        health.push_back(ram->Model().Health.Value);
    }
    // The first blow takes 20 and each later one 2, whatever the weapon's damage, so the ram falls
    // on the sixth.
    EXPECT_EQ(health, (std::vector<int>{10, 8, 6, 4, 2, 0}));

    tutorial.oneShot = true;
    CharacterBehaviour* other = enemy("swordsman", 400.0f);
    ASSERT_NE(other, nullptr);
    other->Model().Health = InteractiveProperty<int>(1000, 1000);
    // Without the one-shot rule this hit would leave 999 of 1000.
    weapon.Damage = 1;
    stage->Events.SendMessage(CharacterDamageInflictedEvent(other, weapon));
    EXPECT_EQ(other->Model().Health.Value, 0);

    // The tower keeps 60 % of its health while the tutorial shows.
    InteractiveProperty<int>& tower = models.PlayerModel.Properties.Health;
    tower = InteractiveProperty<int>(1000, 1000);
    WeaponModel blow;
    blow.Damage = 700;
    stage->Events.SendMessage(TowerTakesDamageEvent(blow));
    // 1000 - 700 would be 300, below the floor of 600, so the loss stops there.
    EXPECT_EQ(tower.Value, 600);
    tutorial.showing = false;
    stage->Events.SendMessage(TowerTakesDamageEvent(blow));
    // With the tutorial hidden the floor no longer holds, and 600 - 700 ends at 0 instead of going
    // negative.
    EXPECT_EQ(tower.Value, 0);

    // Before the stage that allows it, a defender's hit shows 1 and deals nothing.
    tutorial.showing = true;
    tutorial.damageOnDefenders = false;
    std::optional<DefenderModel> defenderModel = models.GetDefender("d-1");
    ASSERT_TRUE(defenderModel);
    brindle::GameObject* object = objects.Create(
        FactoryDescriptionBuilder::FromModel(*defenderModel).AtPosition({1776.0f, 340.0f, 0.0f}).Build());
    ASSERT_NE(object, nullptr);
    CharacterBehaviour& defender = *object->GetComponent<CharacterBehaviour>();
    const int before = defender.Model().Health.Value;
    // The one-shot flag is still on here, so unchanged health also shows that it does not reach a
    // defender who may not be hurt.
    stage->Events.SendMessage(CharacterDamageInflictedEvent(&defender, weapon));
    EXPECT_EQ(defender.Model().Health.Value, before);
}

// Follows one defender through a wound, his death and the end of the battle, and records each
// write-back as a pair of id and health.
TEST_F(BattleManagerTest, AFallenDefenderIsWrittenBackAtOnceThoughHisBodyIsGoneByTheEnd) {
    std::vector<std::pair<std::string, int>> persisted;
    BattleManager::EndServices end;
    // Copies the values at the moment of the call, since the model goes on changing. The other end
    // services stay unset, and the battle end below has to work without them.
    end.PersistDefender = [&](const DefenderModel& d) { persisted.emplace_back(d.Id, d.Health.Value); };
    manager.SetEndServices(end);
    std::optional<DefenderModel> defenderModel = models.GetDefender("d-1");
    ASSERT_TRUE(defenderModel);
    brindle::GameObject* object = objects.Create(
        FactoryDescriptionBuilder::FromModel(*defenderModel).AtPosition({1776.0f, 340.0f, 0.0f}).Build());
    ASSERT_NE(object, nullptr);
    CharacterBehaviour& defender = *object->GetComponent<CharacterBehaviour>();

    WeaponModel weapon;
    weapon.Damage = 1;
    stage->Events.SendMessage(CharacterDamageInflictedEvent(&defender, weapon));
    EXPECT_TRUE(persisted.empty()) << "a wounded defender is written back when the battle ends";
    weapon.Damage = 100000;
    stage->Events.SendMessage(CharacterDamageInflictedEvent(&defender, weapon));
    // Written once, at the time of death, with health stopped at 0 however large the blow.
    EXPECT_EQ(persisted, (std::vector<std::pair<std::string, int>>{{"d-1", 0}}));

    persisted.clear();
    object->Destroy();
    // Destroy alone leaves the object until the next flush; flushing here removes the body without
    // running a frame, so the battle end no longer finds him.
    stage->Scene.FlushDestroyed();
    stage->Events.SendMessage(BattleStateChangeEvent(EBattleState::Lose, {}));
    EXPECT_TRUE(persisted.empty()) << "nothing is left to write back";
}

// Each end service appends a line to steps, so a single comparison checks both which services ran
// and in what order.
TEST_F(BattleManagerTest, EveryBattleEndIsBookedInItsOrderWithItsValues) {
    std::vector<std::string> steps;
    brindle::Preferences preferences;
    // Three battles are already finished, so the ends sent below are the fourth, fifth and sixth.
    preferences.SetInt(BattleManager::FINISHED_BATTLE_NUMBER, 3);
    BattleManager::EndServices end;
    end.PersistDefender = [&](const DefenderModel& d) { steps.push_back("persist " + d.Id); };
    end.CleanWounded = [&] {
        steps.push_back("wounded");
        // This count comes back as Wounded in the result event.
        return 2;
    };
    end.SaveDefendersPersistents = [&] { steps.push_back("save defenders"); };
    end.SaveAssignments = [&](const PlayerModel&, std::function<void(const std::optional<std::string>&)> done) {
        // The step records the battle number as it stands during the call: "battle 4" proves that
        // the counter was raised from 3 before the assignments were saved.
        steps.push_back("save assignments, battle " +
                        std::to_string(preferences.GetInt(BattleManager::FINISHED_BATTLE_NUMBER)));
        // Reports a failure at once. It must end up in the error log, and the result must still be
        // sent.
        done(std::string("offline"));
    };
    end.Attribution = [&](const std::string& name) { steps.push_back("attribution " + name); };
    end.Preferences = &preferences;
    manager.SetEndServices(end);
    std::vector<UiEndBattleEvent> results;
    stage->Events.Subscribe<UiEndBattleEvent>([&](const UiEndBattleEvent& e) {
        results.push_back(e);
        return true;
    });

    std::optional<DefenderModel> defenderModel = models.GetDefender("d-1");
    ASSERT_TRUE(defenderModel);
    ASSERT_NE(objects.Create(
                  FactoryDescriptionBuilder::FromModel(*defenderModel).AtPosition({1776.0f, 340.0f, 0.0f}).Build()),
              nullptr);
    CharacterBehaviour* victim = enemy("swordsman", 300.0f);
    ASSERT_NE(victim, nullptr);
    WeaponModel weapon;
    weapon.Damage = 100000;
    stage->Events.SendMessage(CharacterDamageInflictedEvent(victim, weapon));
    const int power = victim->Enemy()->Power;
    // If the victim had no power, the zero expected below for a battle left early would prove
    // nothing.
    ASSERT_GT(power, 0);

    // Opened before the event, because the save error is logged while the event is handled.
    brindle::LogCapture log;
    stage->Events.SendMessage(BattleStateChangeEvent(EBattleState::Leave, {}));
    EXPECT_EQ(steps,
              (std::vector<std::string>{"persist d-1", "wounded", "save defenders", "save assignments, battle 4"}));
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "offline"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].Won);
    EXPECT_EQ(results[0].Power, 0) << "a battle left earns no power";
    EXPECT_EQ(results[0].Killed, 1);
    EXPECT_EQ(results[0].Wounded, 2);
    EXPECT_TRUE(manager.Characters().empty()) << "the registry is emptied";

    // The fifth battle on the device is reported once; the sixth is not. The counters start again at 0.
    steps.clear();
    stage->Events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    stage->Events.SendMessage(BattleStateChangeEvent(EBattleState::Lose, {}));
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "attribution Battle 5 finished"), 1);
    EXPECT_EQ(preferences.GetInt(BattleManager::FINISHED_BATTLE_NUMBER), 6);
    // One result per end: results[0] is the battle left, results[1] the win and results[2] the
    // defeat.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[1].Won);
    EXPECT_EQ(results[1].Killed, 0);
}

}  // namespace
}  // namespace brindlemark
