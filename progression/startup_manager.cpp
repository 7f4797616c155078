/*
 * Runs start-up as a chain of backend calls, each step begun from the answer to the one before:
 * login, an optional reset, balance data, the player model. Installing the model then launches
 * four loads that run side by side and meet in completeLoad through their flags. Each callback
 * carries its chain number, which current() compares with the running chain, and a weak pointer to
 * _alive that guards every use of the manager. A chain ends in completeLoad or in fail; both clear
 * _loading and publish LoadedPlayerModelEvent. Inject must come before StartLogin, since the steps
 * use the required services directly.
 */
#include "progression/startup_manager.hpp"

#include "battle/i_tower_controller.hpp"
#include "battle/spells/i_spell_manager.hpp"
#include "engine/di/container.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/game_switches.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/backend/i_backend_client.hpp"
#include "progression/defenders_manager.hpp"
#include "progression/i_missions_preloader.hpp"
#include "progression/loading_screen_behaviour.hpp"
#include "progression/quest_manager.hpp"
#include "progression/shop_manager.hpp"
#include "progression/tutorial/tutorial_service.hpp"

#include <algorithm>
#include <stdexcept>

namespace brindlemark {

StartupManager::StartupManager() = default;

StartupManager::~StartupManager() = default;

void StartupManager::Inject(brindle::Container& container) {
    Services services;
    services.Time = &container.Resolve<ITimeService>();
    services.Backend = &container.Resolve<IBackendClient>();
    services.Balance = &container.Resolve<BalanceService>();
    services.Models = &container.Resolve<GameModelService>();
    services.Defenders = &container.Resolve<DefendersManager>();
    services.Events = &container.Resolve<EventService>();
    services.Shop = &container.Resolve<ShopManager>();
    services.Tutorial = &container.Resolve<TutorialService>();
    services.Quests = &container.Resolve<QuestManager>();
    // These three may be null, so they are left out of the required check. Unlike the finders
    // below they are looked up only once, here.
    services.Screens = container.TryResolve<UiService>();
    services.Device = container.TryResolve<brindle::Preferences>();
    services.Scene = container.TryResolve<brindle::Scene>();
    // The container outlives every singleton it made.
    services.Tower = [&container] { return container.TryResolve<ITowerController>(); };
    services.Spells = [&container] { return container.TryResolve<ISpellManager>(); };
    services.Missions = [&container] { return container.TryResolve<IMissionsPreloader>(); };
    Inject(std::move(services));
}

void StartupManager::Inject(Services services) {
    // Checked before _services is replaced, so a throw leaves the earlier services as they were.
    if (!services.Time || !services.Backend || !services.Balance || !services.Models || !services.Defenders ||
        !services.Events || !services.Shop || !services.Tutorial || !services.Quests)
        throw std::invalid_argument("StartupManager: a required service is missing");
    _services = std::move(services);
    UiService* screens = _services.Screens;
    if (!screens || screens->Level() != 0) return;
    if (brindle::GameObject* screen = screens->AddToBackstack(LOADING_SCREEN_KEY)) {
        // If the component is missing the Ref stays empty: LoadingScreen() answers nullptr and
        // start-up goes on without showing the account ID.
        _loadingScreenBehaviour = brindle::Ref<LoadingScreenBehaviour>(screen->GetComponent<LoadingScreenBehaviour>());
        if (!_loadingScreenBehaviour)
            LogUtil::Error("The screen '{0}' carries no LoadingScreenBehaviour", LOADING_SCREEN_KEY);
    }
}

void StartupManager::StartLogin() {
    if (_loading) {
        LogUtil::Error("Trying to load second time while loading is in progress");
        return;
    }
    // Set before the call: the backend may answer, and the whole chain run, inside it. A new chain starts from
    // clean completion flags, whatever an earlier one left.
    _loading = true;
    // The new number makes answers of earlier chains stale. If chain 1 failed and this is chain 2,
    // a late quests answer still carries 1, so current(1) is false and _questsLoaded stays unset
    // for chain 2.
    const long chain = ++_chain;
    _shopContentLoaded = _resourcesShopContentLoaded = _missionsLoaded = _questsLoaded = false;
    _services.Time->SetActive(false);
    _services.Backend->Login([this, alive = std::weak_ptr<bool>(_alive), chain](const BackendError& error) {
        // The order matters: current() reads members through this, which may be gone, so expired()
        // has to be tested first.
        if (alive.expired() || !current(chain)) return;
        if (error) return fail(chain, *error);
        handleLogin(chain);
    });
}

void StartupManager::handleLogin(long chain) {
    if (LoadingScreenBehaviour* screen = _loadingScreenBehaviour.Get()) screen->ShowAccountID();
    const GameSwitches* switches = _services.Scene ? GameSwitches::FindInScene(*_services.Scene) : nullptr;
    // A missing scene, missing switches and a switch that is off all lead straight to the balance
    // data; only a fresh player waits for the reset.
    if (!switches || !switches->FreshPlayer) return loadBalanceData(chain);

    if (_services.Device) {
        _services.Device->DeleteAll();
    } else {
        // Only logged: the backend data is still reset below.
        LogUtil::Error("A fresh player is asked for, but there are no device preferences to clear");
    }
    _services.Backend->ResetReadonlyPlayerData(
        [this, alive = std::weak_ptr<bool>(_alive), chain](const BackendError& error) {
            if (alive.expired() || !current(chain)) return;
            // A failed reset never stops start-up.
            if (error) LogUtil::Error("{0}", *error);
            // Called from the answer rather than beside the reset, so the player model is not
            // asked for until the reset has answered.
            loadBalanceData(chain);
        });
}

void StartupManager::loadBalanceData(long chain) {
    _services.Backend->LoadBalanceData(
        [this, alive = std::weak_ptr<bool>(_alive), chain](const BackendError& error, std::optional<BalanceData> data) {
            if (alive.expired() || !current(chain)) return;
            if (error) return fail(chain, *error);
            // An answer with neither error nor data ends the chain, because Init needs a value to
            // take over. loadPlayerModel applies the same rule.
            if (!data) return fail(chain, "Error during loading balance data: the answer holds no balance data");
            // Done before the player model is requested, so every installation step runs with the
            // balance data already handed over.
            _services.Balance->Init(std::move(*data));
            loadPlayerModel(chain);
        });
}

void StartupManager::loadPlayerModel(long chain) {
    _services.Backend->LoadPlayerModel([this, alive = std::weak_ptr<bool>(_alive), chain](
                                           const BackendError& error, std::optional<LoadPlayerModelResult> result) {
        if (alive.expired() || !current(chain)) return;
        if (error) return fail(chain, *error);
        if (!result) return fail(chain, "Error during loading player model: the answer holds no player model");
        installPlayerModel(chain, std::move(*result));
    });
}

// Puts the answer in place in a fixed order. The tutorial comes first because the gold shift is
// read from it, and the model is stored before the events and Initialize calls that follow. The
// four loads start last.
void StartupManager::installPlayerModel(long chain, LoadPlayerModelResult result) {
    _services.Tutorial->Initialize(result.Tutorial);
    GameModelService& models = *_services.Models;
    models.PlayerModel = std::move(result.PlayerModel);
    // A reference into the stored model, not a copy: the gold adjusted below is what the game
    // keeps and what the resources event reports.
    PlayerPropertiesModel& properties = models.PlayerModel.Properties;
    // The tutorial battles still to be paid add their gold when they end; a shift larger than the gold never makes
    // it negative.
    properties.Gold = std::max(0, properties.Gold - std::max(0, _services.Tutorial->GetGoldShift()));
    models.HealingParameters = result.HealingParameters;
    _services.Events->SendMessage(TowerHealthChangedEvent(properties.Health.Value, properties.Health.MaxValue));
    if (ITowerController* tower = _services.Tower ? _services.Tower() : nullptr) tower->Initialize();
    if (ISpellManager* spells = _services.Spells ? _services.Spells() : nullptr)
        spells->Initialize(result.SpellsPersistentLastUpdated);
    _services.Defenders->Initialize(result.DefendersPersistentLastUpdated);
    _services.Events->SendMessage(UIMainResourcesChangeEvent(properties.Gold, properties.Food, properties.Scrolls));
    startLoads(chain);
}

// Any of these loads may answer inside its own call. If all four do and succeed, the quests
// answer, being the last, completes the chain before this method returns.
void StartupManager::startLoads(long chain) {
    const std::weak_ptr<bool> alive = _alive;
    // Each answer is taken in even after the chain failed; only the chain now running is completed by it.
    _services.Shop->Load([this, alive, chain](const ShopManager::Error& error, std::optional<ShopContent> shop) {
        if (alive.expired()) return;
        // Passed on without testing current() first: fail makes that test itself, so a late error
        // is logged instead of dropped.
        if (error) return fail(chain, *error);
        // No content without an error is accepted, unlike in the balance step: the model keeps the
        // shop content it had and the load still counts as done.
        if (shop) _services.Models->ShopContent = std::move(*shop);
        if (!current(chain)) return;
        _shopContentLoaded = true;
        completeLoad();
    });
    _services.Shop->ResourcesLoad(
        [this, alive, chain](const ShopManager::Error& error, std::optional<ResourcesShopContent> shop) {
            if (alive.expired()) return;
            if (error) return fail(chain, *error);
            if (shop) _services.Models->ResourcesShopContent = std::move(*shop);
            if (!current(chain)) return;
            _resourcesShopContentLoaded = true;
            completeLoad();
        });
    if (IMissionsPreloader* missions = _services.Missions ? _services.Missions() : nullptr) {
        missions->Preload([this, alive, chain](const std::optional<std::string>& error) {
            if (alive.expired()) return;
            if (error) return fail(chain, *error);
            if (!current(chain)) return;
            _missionsLoaded = true;
            completeLoad();
        });
    } else if (current(chain)) {
        // With no preloader no answer will come, so the flag is set here. The current() test is
        // needed because a shop load above may have failed inside its call and a listener may have
        // begun a new chain, whose flag this would then set.
        LogUtil::Debug("No missions map in the scene: there are no missions to preload");
        _missionsLoaded = true;
        completeLoad();
    }
    _services.Quests->Load([this, alive, chain](const QuestManager::Error& error) {
        if (alive.expired()) return;
        if (error) return fail(chain, *error);
        if (!current(chain)) return;
        // Nothing is stored in the models here, in contrast to the shop answers; only the flag is
        // set.
        _questsLoaded = true;
        completeLoad();
    });
}

// Called after each flag is set, in whatever order the answers come. With the shops and missions
// done but the quests still out, it returns at the check. The flags stay set afterwards; the next
// StartLogin clears them.
void StartupManager::completeLoad() {
    if (!_shopContentLoaded || !_resourcesShopContentLoaded || !_missionsLoaded || !_questsLoaded) return;
    _services.Time->SetActive(true);
    // Sent while _loading is still true, so a StartLogin made from inside this event is refused.
    _services.Events->SendMessage(LoadedPlayerModelEvent(std::nullopt));
    _loading = false;
}

void StartupManager::fail(long chain, const std::string& error) {
    // One outcome per chain: a later failure of the same chain, or one of an earlier chain, is only logged.
    if (!current(chain)) {
        LogUtil::Warning("Start-up answer after the chain ended: {0}", error);
        return;
    }
    // Game time stays off until a chain completes.
    _loading = false;
    // Sent after _loading is cleared, so a listener may call StartLogin from inside the event. A
    // new chain may then be running, or even finished, when this returns, so no state may be
    // changed after it.
    _services.Events->SendMessage(LoadedPlayerModelEvent(error));
}

}  // namespace brindlemark
