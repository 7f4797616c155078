/*
 * Drives the start-up screen from one event and three countdowns. Inject subscribes to
 * LoadedPlayerModelEvent, start() sets up the connecting state, and the event handler records the
 * outcome: _hasLoaded for a success, _reloadTimer for a failure. Update acts on that state frame
 * by frame, either running out the bar and closing, or pulsing and then logging in again. An
 * answer can arrive before start() has run, so start() reads both fields before it resets the
 * display.
 */
#include "progression/loading_screen_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/platform/app_info.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/backend/i_backend_client.hpp"
#include "progression/startup_manager.hpp"
#include "progression/tutorial/tutorial_service.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace brindlemark {
namespace {

float lerp(float from, float to, float t) { return from + (to - from) * t; }

std::string versionLine(const std::string& first) {
    return first + "\nVersion: " + std::string(brindle::AppInfo::Version());
}

}  // namespace

LoadingScreenBehaviour::LoadingScreenBehaviour() = default;

// Defined here because the header only forward-declares SubscriptionHolder, and destroying the
// unique_ptr needs the full type.
LoadingScreenBehaviour::~LoadingScreenBehaviour() = default;

void LoadingScreenBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<EventService>(), container.Resolve<UiService>(), container.Resolve<StartupManager>(),
           container.Resolve<LocalizationService>(), container.Resolve<TutorialService>(),
           container.Resolve<IBackendClient>(), container.Resolve<ITimeService>());
}

void LoadingScreenBehaviour::Inject(EventService& eventService, UiService& uiService, StartupManager& startupManager,
                                    LocalizationService& localizationService, TutorialService& tutorialService,
                                    IBackendClient& backendClient, const ITimeService& timeService) {
    _eventService = &eventService;
    _uiService = &uiService;
    _startupManager = &startupManager;
    _localizationService = &localizationService;
    _tutorialService = &tutorialService;
    _backendClient = &backendClient;
    _timeService = &timeService;
    _subscriptions = std::make_unique<SubscriptionHolder>(eventService);
    // Subscribing comes last: the handler uses _localizationService without a null check, so the
    // pointers must be in place before an event can arrive.
    _subscriptions->Subscribe(this, &LoadingScreenBehaviour::handleLoadedPlayerModel);
}

void LoadingScreenBehaviour::handleDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

// Without an id the line stays as it is. start() writes "Logging in..." into the same text, so
// each new attempt replaces an id shown earlier.
void LoadingScreenBehaviour::ShowAccountID() {
    if (!_backendClient) return;
    const std::optional<std::string> id = _backendClient->GetAccountID();
    if (!id || id->empty()) return;
    if (brindle::Text* text = AccountIDText.Get()) text->SetText(versionLine("Id: " + *id));
}

// Runs for the first frame and again after each reload. Inject sets all the services together, so
// the one null check stands for the others too.
void LoadingScreenBehaviour::start() {
    if (!_uiService) return;
    _uiService->BlockBackstack(true);
    _loadingTimer = LOADING_DURATION;
    // A chain may have ended before the screen's first frame (the offline client answers at once): a success
    // needs no hint, a failure keeps its caption until the reload.
    const bool failed = _reloadTimer > 0.0f;
    _needInternetTimer = _hasLoaded || failed ? 0.0f : LOADING_NEED_INTERNET_TIME;
    if (brindle::Slider* slider = LoadingSlider.Get()) slider->SetValue(LOADING_FIRST_TIME);
    if (brindle::Text* caption = Caption.Get(); caption && !failed)
        caption->SetText(_localizationService->Localize("loading-connecting"));
    if (brindle::Text* text = AccountIDText.Get()) text->SetText(versionLine("Logging in..."));
    if (brindle::GameObject* panel = NeedInternetPanel.Get()) panel->SetActive(false);
}

void LoadingScreenBehaviour::Update() {
    if (!_timeService) return;
    brindle::Slider* slider = LoadingSlider.Get();

    // The bar runs on game time, which stands still until the chain completes.
    if (_loadingTimer > 0.0f) {
        _loadingTimer -= _timeService->DeltaTime();
        // With 1 s of the 2 s left the bar stands at 0.15 + 0.85 * 0.5 = 0.575. The last step can
        // take the timer below 0 and the result above 1, hence the clamp.
        if (slider)
            slider->SetValue(
                std::clamp(lerp(LOADING_FIRST_TIME, 1.0f, 1.0f - _loadingTimer / LOADING_DURATION), 0.0f, 1.0f));
        // Closing sits in the else branch, so it happens in the next Update at the earliest, after
        // the bar has been set to 1.
        if (_loadingTimer <= 0.0f) _loadingTimer = 0.0f;
    } else if (_hasLoaded) {
        close();
        return;
    }

    if (_reloadTimer > 0.0f) {
        if (brindle::Image* image = ProgressbarImage.Get()) {
            // The cosine is mapped from -1..1 to 0..1, so the alpha swings between 0.1 and 0.9,
            // one swing taking about 1.57 s (2 * pi / 4).
            const float pulse = (std::cos(4.0f * _reloadTimer) + 1.0f) / 2.0f;
            image->Tint = image->Tint.WithAlpha(lerp(0.1f, 0.9f, pulse));
        }
        // Must follow the bar's own step above, which writes a lower value for as long as
        // _loadingTimer has time left.
        if (slider) slider->SetValue(1.0f);
        _reloadTimer -= _timeService->RealDeltaTime();
        if (_reloadTimer <= 0.0f) {
            // Cleared before the login starts: a login that fails within the call sets the timer
            // to RELOAD_TIME again, and start() must find that value to keep the failure's
            // caption.
            _reloadTimer = 0.0f;
            _startupManager->StartLogin();
            start();
        }
    }

    if (_needInternetTimer > 0.0f) {
        _needInternetTimer -= _timeService->RealDeltaTime();
        // Reached once per countdown, because a timer at 0 or below no longer passes the outer
        // test.
        if (_needInternetTimer <= 0.0f) {
            if (brindle::GameObject* panel = NeedInternetPanel.Get()) panel->SetActive(true);
        }
    }
}

bool LoadingScreenBehaviour::handleLoadedPlayerModel(const LoadedPlayerModelEvent& e) {
    if (!e.Error) {
        _hasLoaded = true;
        // Loading is over: the hint that it takes long would only flash up while the bar runs out.
        _needInternetTimer = 0.0f;
        if (brindle::GameObject* panel = NeedInternetPanel.Get()) panel->SetActive(false);
        return true;
    }
    LogUtil::Warning("No connection!\n{0}\nRetrying in {1} seconds", *e.Error, static_cast<int>(RELOAD_TIME));
    // Only this exact text selects the version caption; any other error counts as a lost
    // connection.
    const char* key = *e.Error == "Wrong version" ? "loading-wrong-version" : "loading-disconnect";
    if (brindle::Text* caption = Caption.Get()) caption->SetText(_localizationService->Localize(key));
    _reloadTimer = RELOAD_TIME;
    _needInternetTimer = 0.0f;
    if (brindle::GameObject* panel = NeedInternetPanel.Get()) panel->SetActive(false);
    return true;
}

void LoadingScreenBehaviour::close() {
    // The back key stays blocked until the screen has been popped, and the tutorial is told to
    // start after both steps.
    _uiService->PopBackstack();
    _uiService->BlockBackstack(false);
    if (_tutorialService->Showing) _eventService->SendMessage(TutorialStatusEvent(ETutorialStatus::Start));
}

}  // namespace brindlemark
