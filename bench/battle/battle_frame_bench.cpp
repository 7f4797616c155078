// One frame of a busy battle: 300 characters (150 walking back and forth, 150 shooting at them, the walkers
// flinching under the hits) with about 200 arrows in flight, every hit resolved by the battle manager. Measures the
// logic of one frame with one fixed step (no drawing); the battle's budget is 1 ms.
#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/character_state_machine.hpp"
#include "battle/armory/bullet_behaviour.hpp"
#include "battle/battle_manager.hpp"
#include "battle/battle_types.hpp"
#include "battle/pathfinding/game_grid.hpp"
#include "battle/pathfinding/object_tags.hpp"
#include "engine/anim/anim_types.hpp"
#include "engine/anim/animator_system.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/character_state_finished_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/factories/bullet_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/pool_object.hpp"
#include "foundation/foundation_types.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/time_service.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace brindlemark {
namespace {

constexpr float FRAME = 0.02f;
constexpr int WALKERS = 150;
constexpr int SHOOTERS = 150;
// Both ends lie on the ground, which spans x from 0 to 1664, while the shooters stand beyond it
// from x = 1700.
constexpr float LEFT = 100.0f;
constexpr float RIGHT = 1400.0f;

// Holds a complete battle without a window. The constructor builds the services, then the ground
// and the path grid, then the characters, and each frame() advances them all together. Lambdas
// handed to the scene and the event service capture this, so an instance must stay where it was
// built.
class BusyBattle {
public:
    BusyBattle()
        : assets(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"),
          text(assets),
          physics(scene),
          animators(scene, text, nullptr),
          time(scene.GetTime()),
          models(balance) {
        brindle::Log::SetConsoleEnabled(false);
        // A fixed seed gives the shared generator the same starting point for each battle built,
        // so that runs can be compared.
        brindle::Random::Shared().Seed(42);
        brindle::registerRenderTypes(registry);
        brindle::registerPhysicsTypes(registry);
        brindle::registerAnimTypes(registry);
        registerFoundationTypes(registry);
        registerBattleTypes(registry);
        // Each call names one layer twice, so it turns off contacts inside that layer. Contacts
        // between layers 8 and 9 are not touched here.
        physics.IgnoreLayerCollision(8, 8);
        physics.IgnoreLayerCollision(9, 9);
        balance.Init(BalanceDataReader::FromResources(text));
        models.PlayerModel.Properties.Health = InteractiveProperty<int>(1000000, 1000000);

        container.BindInstance(scene);
        container.BindInstance(assets);
        container.BindInstance(text);
        container.BindInstance(registry);
        container.BindInstance(events);
        container.BindInstance(time).WithInterfaces<ITimeService>();
        container.BindInstance(balance);
        container.BindInstance(models);
        container.Bind<GameGrid>();
        container.Bind<ObjectFactory>();
        container.Bind<BulletFactory>();
        container.Bind<BattleManager>();
        // Set before the first object is created, so that components added from here on get their
        // dependencies from the container. The bindings above must therefore be complete by this
        // point.
        scene.SetComponentInjector([this](brindle::Component& c) { container.InjectComponent(c); });
        // The result is dropped on purpose: the call is there to have the manager exist before any
        // character does.
        container.Resolve<BattleManager>();

        brindle::GameObject& ground = scene.CreateGameObject("Ground");
        ground.SetTag(ObjectTags::PATH_GROUND);
        // With the size below, the box covers x from 0 to 1664 and y from 104 to 156. Its top edge
        // is the height at which the walkers are placed and sent.
        ground.GetTransform().SetPosition({832.0f, 130.0f, 0.0f});
        auto& box = ground.AddComponent<brindle::BoxCollider2D>();
        box.SetSize({1664.0f, 52.0f});
        box.SetTrigger(true);
        scene.CreateGameObject("PoolContainer").SetTag(PoolObject::POOL_CONTAINER_TAG);
        // The ground has to be in place and tagged before the path information is built, and the
        // walkers are ordered to move only after it.
        container.Resolve<GameGrid>().BuildPathInformation();

        ObjectFactory& objects = container.Resolve<ObjectFactory>();
        // The result is dereferenced at once, so the balance data must hold this swordsman at
        // level 1, and likewise the archer below.
        EnemyModel walker =
            *balance.GetEnemyModel(EnemyDescriptor(EEnemyRace::Human, EEnemyType::Melee, "swordsman", 1));
        // Bullets are set to 1 damage below, so a million points of health keep the walkers on
        // their feet and the load steady through a long run.
        walker.Health = InteractiveProperty<int>(1000000, 1000000);
        EnemyModel shooter =
            *balance.GetEnemyModel(EnemyDescriptor(EEnemyRace::Human, EEnemyType::Ranged, "archer", 1));
        WeaponModel bow = *shooter.Weapon;
        bow.BulletKind = "Arrow";
        bow.CollisionType = ECollisionType::Arrow;
        // By cooldown alone, a shooter can loose two shots a second, so 150 of them send up to 300
        // a second.
        bow.Cooldown = 0.5f;
        bow.Damage = 1;
        bow.Accuracy = 0.8f;
        shooter.Weapon = bow;
        for (int i = 0; i < WALKERS; ++i) {
            // Spreads the walkers evenly, about 8.7 units apart: number 0 stands at 100, number 75
            // at 750 and the last at about 1391.
            const float x = LEFT + (RIGHT - LEFT) * static_cast<float>(i) / WALKERS;
            brindle::GameObject* object =
                objects.Create(FactoryDescriptionBuilder::FromModel(walker).AtPosition({x, 156.0f, 0.0f}).Build());
            auto* character = object->GetComponent<CharacterBehaviour>();
            // Odd walkers set off to the right and even ones to the left, so the two streams
            // cross.
            character->Move({i % 2 ? RIGHT : LEFT, 156.0f, 0.0f});
            walkers.emplace_back(character);
        }
        // Two kinds of projectile, so that their two pools (200 each) hold the stream.
        EnemyModel ballista = shooter;
        // Copied only after the bow is in place, so both kinds share its cooldown, damage and
        // accuracy and differ just in the projectile.
        ballista.Weapon->BulletKind = "BallistaArrow";
        ballista.Weapon->CollisionType = ECollisionType::BallistaArrow;
        for (int i = 0; i < SHOOTERS; ++i) {
            // Three rows of 50, with 2 units between neighbours and 40 between rows. Number 49
            // stands at (1798, 240), number 50 at (1700, 280) and number 149 at (1798, 320). The
            // row comes from integer division, i / 50.
            const brindle::Vector3 place{1700.0f + 2.0f * static_cast<float>(i % 50), 240.0f + 40.0f * (i / 50), 0.0f};
            const EnemyModel& model = i % 2 ? ballista : shooter;
            brindle::GameObject* object =
                objects.Create(FactoryDescriptionBuilder::FromModel(model).AtPosition(place).Build());
            object->SetTag("Defender");
            auto* character = object->GetComponent<CharacterBehaviour>();
            // With equal counts each shooter has a walker of its own. The remainder keeps the
            // index in range if SHOOTERS is raised above WALKERS.
            character->Attack(walkers[static_cast<size_t>(i) % walkers.size()]->GetGameObject().GetRef());
            shooters.emplace_back(character);
        }
        // Walkers turn at the ends of the field.
        events.Subscribe<CharacterStateFinishedEvent>([this](const CharacterStateFinishedEvent& e) {
            brindle::GameObject* object = e.Character.Get();
            // The reference is empty once its object is gone, and characters also finish states
            // other than walking; neither case gets a new order.
            if (!object || e.StateId != CharacterStateMachine::WALK) return true;
            if (auto* character = object->GetComponent<CharacterBehaviour>()) {
                const float x = object->GetTransform().Position().x;
                // The middle is x = 750, so a walk that ended near 100 is followed by one to 1400
                // and the other way round. Each finished walk starts the next, which keeps the
                // walkers moving for as long as frames are run.
                character->Move({x < (LEFT + RIGHT) / 2 ? RIGHT : LEFT, 156.0f, 0.0f});
            }
            return true;
        });
    }
    ~BusyBattle() {
        // The body runs before any member is destroyed, so the scene lets go of both systems while
        // they still exist.
        scene.RemoveSystem(animators);
        scene.RemoveSystem(physics);
        brindle::Log::SetConsoleEnabled(true);
    }

    void frame() { scene.Tick(FRAME); }

    // Projectiles flying (not yet stuck, fallen or put away).
    int bulletsInFlight() const {
        int count = 0;
        for (const auto* bullet : scene.FindComponents<BulletBehaviour>())
            if (bullet->GetGameObject().ActiveInHierarchy() && !bullet->HasHit() && bullet->IsFlying()) ++count;
        return count;
    }

    // The order of these members matters. They are built from top to bottom, and text needs
    // assets, physics and animators need the scene, time needs the scene's clock and models needs
    // the balance. Destruction runs the other way, so the container goes before the objects bound
    // in it.
    brindle::AssetIndex assets;
    brindle::TextResources text;
    brindle::TypeRegistry registry;
    brindle::Scene scene;
    brindle::Physics2D physics;
    brindle::AnimatorSystem animators;
    TimeService time;
    EventService events;
    BalanceService balance;
    GameModelService models;
    brindle::Container container;
    std::vector<brindle::Ref<CharacterBehaviour>> walkers;
    std::vector<brindle::Ref<CharacterBehaviour>> shooters;
};

void BM_BattleFrame(benchmark::State& state) {
    // Building the battle and warming it up happen before the loop, so neither is measured.
    BusyBattle battle;
    for (int i = 0; i < 250; ++i) battle.frame();  // 5 s: the arrows' stream is up
    for (auto _ : state) battle.frame();
    state.counters["characters"] = WALKERS + SHOOTERS;
    // Counted once after the last frame, so it is a snapshot and not an average over the run.
    state.counters["bullets"] = battle.bulletsInFlight();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brindlemark
