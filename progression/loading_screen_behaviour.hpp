#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <memory>

namespace brindle {
class Container;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace brindle

namespace brindlemark {

class EventService;
class IBackendClient;
class ITimeService;
class LoadedPlayerModelEvent;
class LocalizationService;
class StartupManager;
class SubscriptionHolder;
class TutorialService;
class UiService;

/// The "LoadingScreen" screen that covers the town while the game starts: a progress bar, the status caption, the
/// account id and version line, and a hint panel when loading takes long. Opened by StartupManager.
///
/// Connecting: bar at LOADING_FIRST_TIME, the caption "loading-connecting", the hint after
/// LOADING_NEED_INTERNET_TIME s of real time. Loaded: the bar runs to 1 in LOADING_DURATION s of game time, then
/// the screen closes (and starts the tutorial when it shows). Failed: the failure's caption, the bar at 1 with a
/// pulsing image for RELOAD_TIME s of real time, then the whole chain again. The back key is blocked while it is
/// open. Its timers run while it is the top screen, which it is for as long as the game starts.
class LoadingScreenBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    /// Game-time seconds in which the bar runs from LOADING_FIRST_TIME to 1.
    static constexpr float LOADING_DURATION = 2.0f;
    /// The bar's value while connecting.
    static constexpr float LOADING_FIRST_TIME = 0.15f;
    /// Real-time seconds of connecting before the hint panel shows.
    static constexpr float LOADING_NEED_INTERNET_TIME = 2.0f;
    /// Real-time seconds from a failure to the next start-up chain.
    static constexpr float RELOAD_TIME = 10.0f;

    // Set in the screen's template.
    /// The bar's image, pulsed while a reload is pending.
    brindle::Ref<brindle::Image> ProgressbarImage;
    /// The localised status caption.
    brindle::Ref<brindle::Text> Caption;
    /// The account id and version line.
    brindle::Ref<brindle::Text> AccountIDText;
    /// Progress, 0 to 1.
    brindle::Ref<brindle::Slider> LoadingSlider;
    /// The hint shown when loading takes long.
    brindle::Ref<brindle::GameObject> NeedInternetPanel;

    LoadingScreenBehaviour();
    ~LoadingScreenBehaviour() override;

    /// Resolves the services below and the game clock (ITimeService).
    void Inject(brindle::Container& container) override;
    /// Keeps the services (each must outlive the screen) and subscribes to LoadedPlayerModelEvent.
    void Inject(EventService& eventService, UiService& uiService, StartupManager& startupManager,
                LocalizationService& localizationService, TutorialService& tutorialService,
                IBackendClient& backendClient, const ITimeService& timeService);

    /// Puts the account id and the version into the id line, when the backend knows an id (not before a login).
    void ShowAccountID();

protected:
    void Start() override { start(); }
    void Update() override;
    void handleDestroy() override;

private:
    void start();
    void close();
    bool handleLoadedPlayerModel(const LoadedPlayerModelEvent& e);

    UiService* _uiService = nullptr;
    StartupManager* _startupManager = nullptr;
    LocalizationService* _localizationService = nullptr;
    EventService* _eventService = nullptr;
    TutorialService* _tutorialService = nullptr;
    IBackendClient* _backendClient = nullptr;
    const ITimeService* _timeService = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    /// Game-time seconds of the bar's run still to go.
    float _loadingTimer = 0.0f;
    /// Real-time seconds until the next reload; 0 = none pending.
    float _reloadTimer = 0.0f;
    /// Real-time seconds until the hint shows; 0 or less = not counting.
    float _needInternetTimer = 0.0f;
    bool _hasLoaded = false;
};

}  // namespace brindlemark
