/*
 * Fills the container with everything the game scene needs: first the objects the scene refers to,
 * then the services, some of them chosen by the scene's switches. Most services are bound by type
 * alone; the backend client and the battle manager get factories, because they are assembled from
 * several parts. Those factories run when the container creates the object, not during
 * InstallBindings, so they may resolve services bound further down. What they capture must
 * therefore still be valid at that later time.
 */
#include "game/main_installer.hpp"

#include "battle/ai/target_searcher_factory.hpp"
#include "battle/autobattle/autobattle_manager.hpp"
#include "battle/battle_manager.hpp"
#include "battle/effects/damage_numbers_canvas.hpp"
#include "battle/effects/damage_numbers_manager.hpp"
#include "battle/effects/effects_manager.hpp"
#include "battle/impacts/impact_manager.hpp"
#include "battle/pathfinding/game_grid.hpp"
#include "battle/waves/enemy_wave_generator.hpp"
#include "engine/app/app_config.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/di/container.hpp"
#include "engine/net/attribution_client.hpp"
#include "engine/net/backend_service_client.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/device_id.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/camera/camera_service.hpp"
#include "foundation/camera/camera_zones_behaviour.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/factories/bullet_factory.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/game_switches.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/camera_service_control.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/i_tutorial_state.hpp"
#include "foundation/services/input_controller.hpp"
#include "foundation/services/input_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/preferenses_service.hpp"
#include "foundation/services/time_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/log_util.hpp"
#include "game/game_manager.hpp"
#include "progression/backend/backend_client.hpp"
#include "progression/backend/offline_backend_client.hpp"
#include "progression/backend/retrying_backend_client.hpp"
#include "progression/defenders_manager.hpp"
#include "progression/loading_splash_behaviour.hpp"
#include "progression/magic_manager.hpp"
#include "progression/quest_manager.hpp"
#include "progression/shop_manager.hpp"
#include "progression/spells/spell_manager.hpp"
#include "progression/startup_manager.hpp"
#include "progression/tutorial/tutorial_service.hpp"
#include "progression/weapons_manager.hpp"
#include "ui/missions/ui_missions_manager.hpp"
#include "ui/town/reminders_behaviour.hpp"

namespace brindlemark {
// Binds the object itself, not a copy, so it stays owned by the scene. An unset reference is
// logged under its field name and the installation goes on, so one log can show several missing
// references.
template <typename T>
void MainInstaller::bindReference(brindle::Container& container, const brindle::Ref<T>& reference,
                                  const char* field) const {
    if (T* object = reference.Get()) {
        container.BindInstance(*object);
    } else {
        LogUtil::Error("The scene sets no '{0}' on its '{1}'", field, GetGameObject().Name());
    }
}

void MainInstaller::InstallBindings(brindle::Container& container) {
    using brindle::Container;

    // Scene references, as instances, in the game's fixed order.
    bindReference(container, MainCamera, "MainCamera");
    bindReference(container, DefaultCanvas, "DefaultCanvas");
    bindReference(container, DamageNumbersCanvas, "DamageNumbersCanvas");
    bindReference(container, CameraVisibleRect, "CameraVisibleRect");
    bindReference(container, CameraZones, "CameraZones");
    // Written out instead of using bindReference, because the missions map must also be found as
    // IMissionsPreloader and the helper binds only the concrete type.
    if (UIMissionsManager* missions = MissionsManager.Get()) {
        container.BindInstance(*missions).WithInterfaces<IMissionsPreloader>();
    } else {
        LogUtil::Error("The scene sets no '{0}' on its '{1}'", "MissionsManager", GetGameObject().Name());
    }
    bindReference(container, AnalyticsAdapter, "AnalyticsAdapter");
    bindReference(container, LoadingSplash, "LoadingSplash");
    bindReference(container, Reminders, "Reminders");

    // May be null. The installer then carries on, and the tests of DebugMode and Autobattle below
    // treat a null pointer as a switch that is off.
    const GameSwitches* switches = GameSwitches::FindInTrees(GetScene());
    if (!switches) LogUtil::Error("The scene has no '{0}' object: installing with default switches", "GameManager");

    // Singletons, in the order the game relies on. The backend first: the retrying client over our service where
    // the application names one, the built-in offline client in DebugMode or when it names none (offline play).
    const brindle::BackendServiceSettings* endpoint = container.TryResolve<brindle::BackendServiceSettings>();
    // DebugMode wins over a configured service: with both present the offline client is bound.
    // With an endpoint and no switches object the retrying client is bound.
    if ((switches && switches->DebugMode) || !endpoint) {
        container.Bind<OfflineBackendClient>().WithInterfaces<IBackendClient>();
    } else {
        // The settings and the splash reference are copied into the factory because it runs after
        // this method has returned. The switches are captured as a plain pointer, so their scene
        // object must still be alive when the backend is first created.
        container.Bind<RetryingBackendClient>().WithInterfaces<IBackendClient>().FromFactory(
            [settings = *endpoint, switches, splash = LoadingSplash](Container& c) {
                auto platform =
                    std::make_unique<brindle::BackendServiceClient>(c.Resolve<brindle::IHttpClient>(), settings);
                // The qualified name is needed: inside this class the member AnalyticsAdapter
                // hides the type of the same name.
                auto& analytics = c.Resolve<brindlemark::AnalyticsAdapter>();
                // Ownership nests from the outside in: the retrying client owns the backend
                // client, which owns the platform client. Analytics, balance and models are passed
                // by reference and remain with the container.
                auto inner = std::make_unique<BackendClient>(
                    c.Resolve<BalanceService>(), analytics, std::move(platform), c.Resolve<brindle::TextResources>(),
                    BackendClient::FromSwitches(switches, c.Resolve<brindle::DeviceId>().Value()));
                return std::make_unique<RetryingBackendClient>(std::move(inner), splash, analytics,
                                                               c.Resolve<GameModelService>());
            });
    }
    // One binding serves both interfaces, so code asking for the gate and code asking for the
    // state reach the same tutorial service.
    container.Bind<TutorialService>().WithInterfaces<ITutorialGate, ITutorialState>();
    // Resolving GameManager fails with a clear message instead of building a second one that is
    // not on the scene object. Use GameManager::FindInScene to get the live one.
    container.Bind<GameManager>().FromFactory([](Container&) -> std::unique_ptr<GameManager> {
        throw brindle::ContainerError("GameManager is found by the name of its scene object, not resolved");
    });
    // Left without NonLazy, since resolving it opens the loading screen; GameManager resolves it
    // during its own injection.
    container.Bind<StartupManager>();
    container.Bind<DefendersManager>().WithInterfaces().NonLazy();
    container.Bind<WeaponsManager>().NonLazy();
    container.Bind<TimeService>().WithInterfaces<ITimeService>();
    container.Bind<EventService>();
    container.Bind<CameraService>().WithInterfaces();
    // The camera service as the screen stack, the input and the factories see it.
    container.Bind<CameraServiceControl>().WithInterfaces<ICameraControl>();
    container.Bind<InputController>();
    container.Bind<InputService>().WithInterfaces();
    container.Bind<PreferensesService>();
    container.Bind<LocalizationService>();
    container.Bind<BalanceService>();
    container.Bind<MagicManager>();
    container.Bind<ShopManager>();
    container.Bind<QuestManager>();
    container.Bind<GameModelService>();
    container.Bind<UiService>();
    container.Bind<ObjectFactory>();
    container.Bind<BulletFactory>();
    container.Bind<UiFactory>();
    container.Bind<ExternalTemplateFactory>();
    container.Bind<SpriteCache>();
    container.Bind<EffectsManager>();
    container.Bind<TargetSearcherFactory>();
    // Bound under its own type for GameManager, which builds the path information, and as IPath
    // for code that only needs paths.
    container.Bind<GameGrid>().WithInterfaces<IPath>();
    container.Bind<EnemyWaveGenerator>();
    // Builds the manager first and then completes its end services: they are read into a local,
    // the members set below are replaced, and the result is written back. Members not touched here
    // keep what Create gave them.
    container.Bind<BattleManager>().FromFactory([](Container& c) {
        auto manager = BattleManager::Create(c);
        // The battle books its end with the progression's managers, which the battle layer cannot see.
        BattleManager::EndServices end = manager->GetEndServices();
        // The callbacks below hold references to these two services, so both must outlive the
        // battle manager's use of its end services.
        DefendersManager& defenders = c.Resolve<DefendersManager>();
        IBackendClient& backend = c.Resolve<IBackendClient>();
        end.PersistDefender = [&defenders](const DefenderModel& model) { defenders.PersistDefender(model); };
        end.CleanWounded = [&defenders] { return defenders.CleanWounded(); };
        end.SaveDefendersPersistents = [&defenders] { defenders.SaveDefendersPersistents(); };
        // Adapts the callback type: the backend reports a BackendError, which is passed on as the
        // optional text that the battle expects. done is copied into the inner callback, so it
        // stays valid if the answer comes after this call has returned.
        end.SaveAssignments = [&backend](const PlayerModel& model,
                                         std::function<void(const std::optional<std::string>&)> done) {
            backend.SaveAssignments(model, [done](const BackendError& error) { done(error); });
        };
        // Without an attribution client, end.Attribution is left as it was. With one, each event
        // is sent under its name with an empty JSON object as its parameters.
        if (auto* attribution = c.TryResolve<brindle::AttributionClient>())
            end.Attribution = [attribution](const std::string& name) {
                attribution->TrackEvent(name, nlohmann::ordered_json::object());
            };
        // Needed for the changes to take effect, since end is a local copy; it is moved from here
        // and must not be used afterwards.
        manager->SetEndServices(std::move(end));
        return manager;
    });
    container.Bind<DamageNumbersManager>().WithInterfaces().NonLazy();
    container.Bind<ImpactManager>().WithInterfaces();
    container.Bind<SpellManager>().WithInterfaces<ISpellManager>().NonLazy();
    // Off when the scene has no switches object. In development builds the flag can only turn it
    // on: a switch set in the scene stays on without the flag.
    bool autobattle = switches && switches->Autobattle;
#ifdef BRINDLEMARK_DEV
    if (const auto* config = container.TryResolve<brindle::AppConfig>())
        autobattle |= config->Extra.contains(AUTOBATTLE_FLAG);
#endif
    // The only conditional service in the list. When autobattle is off, AutobattleManager is not
    // bound here at all, so code that wants it must allow for its absence.
    if (autobattle) container.Bind<AutobattleManager>().WithInterfaces().NonLazy();
}

}  // namespace brindlemark
