#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "progression/backend/load_player_model_result.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {
class Container;
class Preferences;
class Scene;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class DefendersManager;
class EventService;
class GameModelService;
class IBackendClient;
class IMissionsPreloader;
class ISpellManager;
class ITimeService;
class ITowerController;
class LoadingScreenBehaviour;
class QuestManager;
class ShopManager;
class TutorialService;
class UiService;

/// Brings the game from an empty scene to a playable town (a container singleton, made when the game manager is
/// injected): login, the optional fresh-player wipe, balance data, the player model with every installation step,
/// then the camp shop, the resources shop, the missions and the quests side by side. The outcome is published as
/// LoadedPlayerModelEvent: no error once everything is in place, the error text when a step failed (the loading
/// screen then starts the chain again). Game time is off from StartLogin until a chain completes.
///
/// The backend may answer inside the call (the offline client): the whole chain, completion included, may then run
/// inside StartLogin. Main thread only.
class StartupManager : public brindle::IInjectable {
public:
    /// The back-stack key of the loading screen.
    static constexpr std::string_view LOADING_SCREEN_KEY = "LoadingScreen";

    /// What the chain works with. The pointers marked required must be set and outlive the manager; the finders
    /// are asked when their step comes (the tower, the spell manager and the missions map may join the scene
    /// later) and a step whose finder gives none is passed over.
    struct Services {
        ITimeService* Time = nullptr;                   ///< required
        IBackendClient* Backend = nullptr;              ///< required
        BalanceService* Balance = nullptr;              ///< required
        GameModelService* Models = nullptr;             ///< required
        DefendersManager* Defenders = nullptr;          ///< required
        EventService* Events = nullptr;                 ///< required
        ShopManager* Shop = nullptr;                    ///< required
        TutorialService* Tutorial = nullptr;            ///< required
        QuestManager* Quests = nullptr;                 ///< required
        UiService* Screens = nullptr;                   ///< none: no loading screen is opened
        brindle::Preferences* Device = nullptr;         ///< the device preferences that a fresh player clears
        const brindle::Scene* Scene = nullptr;          ///< where the "GameManager" switches are looked up
        std::function<ITowerController*()> Tower;       ///< the tower, when there is one
        std::function<ISpellManager*()> Spells;         ///< the spell manager, when there is one
        std::function<IMissionsPreloader*()> Missions;  ///< the missions map, when there is one
    };

    StartupManager();
    ~StartupManager() override;
    StartupManager(const StartupManager&) = delete;
    StartupManager& operator=(const StartupManager&) = delete;

    /// Resolves the services (the tower, spell manager and missions map by their interfaces, when their step
    /// comes), then opens the loading screen.
    void Inject(brindle::Container& container) override;
    /// Keeps the services, then, only when the back stack is empty, opens the loading screen and keeps it.
    void Inject(Services services);

    /// Starts the chain. While one runs, only logs the error "Trying to load second time while loading is in
    /// progress".
    void StartLogin();

    /// True while a chain runs.
    bool Loading() const { return _loading; }
    /// The loading screen it opened, or nullptr (none opened, or closed since).
    LoadingScreenBehaviour* LoadingScreen() const { return _loadingScreenBehaviour.Get(); }

private:
    void handleLogin(long chain);
    void loadBalanceData(long chain);
    void loadPlayerModel(long chain);
    void installPlayerModel(long chain, LoadPlayerModelResult result);
    void startLoads(long chain);
    void completeLoad();
    void fail(long chain, const std::string& error);
    /// True when the answer belongs to the chain now running.
    bool current(long chain) const { return _loading && chain == _chain; }

    Services _services;
    bool _loading = false;
    brindle::Ref<LoadingScreenBehaviour> _loadingScreenBehaviour;
    bool _shopContentLoaded = false;
    bool _resourcesShopContentLoaded = false;
    bool _missionsLoaded = false;
    bool _questsLoaded = false;
    /// Number of the chain now running; answers of an earlier chain complete nothing.
    long _chain = 0;
    // Answers that arrive after the manager is gone find this expired and do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brindlemark
