/*
 * Stamps analytics events with play time and day, queues them and sends them one at a time.
 * `Inject` must run first: it binds the services and restores the stored times. Events added
 * before the player model has loaded wait in the queue, because the send timer starts only after a
 * successful load. From then on `Update` sends one record whenever the timer fires.
 */
#include "foundation/services/analytics_adapter.hpp"

#include "engine/core/log.hpp"
#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/net/i_analytics_client.hpp"
#include "engine/platform/i_platform.hpp"
#include "engine/platform/preferences.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_time_service.hpp"

#include <chrono>

namespace brindlemark {
namespace {

constexpr const char* PLAY_SECONDS_KEY = "PlaySeconds";
constexpr const char* FIRST_LAUNCH_KEY = "FirstLaunch";
constexpr int64_t FIRST_LAUNCH_SHIFT = 3600;
constexpr int64_t SECONDS_PER_DAY = 86400;

}  // namespace

void AnalyticsAdapter::Inject(brindle::Container& container) {
    Inject(container.Resolve<ITimeService>(), container.Resolve<EventService>(), container.Resolve<GameModelService>(),
           container.Resolve<brindle::Preferences>(), container.Resolve<brindle::IAnalyticsClient>(),
           container.TryResolve<brindle::IPlatform>());
}

void AnalyticsAdapter::Inject(ITimeService& timeService_, EventService& eventService,
                              GameModelService& gameModelService_, brindle::Preferences& preferences_,
                              brindle::IAnalyticsClient& client_, brindle::IPlatform* platform_, UnixClock clock_) {
    timeService = &timeService_;
    gameModelService = &gameModelService_;
    preferences = &preferences_;
    client = &client_;
    platform = platform_;
    clock = std::move(clock_);

    subscriptions = std::make_unique<SubscriptionHolder>(eventService);
    subscriptions->Subscribe(this, &AnalyticsAdapter::handleLoadedPlayerModelEvent);
    subscriptions->Subscribe(this, &AnalyticsAdapter::handleUIMainResourcesChangeEvent);

    playSeconds = static_cast<float>(preferences->GetInt(PLAY_SECONDS_KEY, 0));
    playSecondsLastSaved = playSeconds;
    firstLaunch = preferences->GetInt(FIRST_LAUNCH_KEY, 0);
    // Zero means that no first launch is stored. The new value is set 3600 seconds back, so "Day"
    // becomes 2 after 82800 seconds: (82800 + 3600) / 86400 + 1 = 2.
    if (firstLaunch == 0) {
        firstLaunch = static_cast<int>(unixNow() - FIRST_LAUNCH_SHIFT);
        preferences->SetInt(FIRST_LAUNCH_KEY, firstLaunch);
        preferences->Save();
    }

    // The platform is optional; without it no pause or resume events are added.
    if (platform) {
        focusListener =
            platform->AddFocusListener([this](bool hasFocus) { AddEvent(hasFocus ? "Game resumed" : "Game paused"); });
    }
}

void AnalyticsAdapter::AddEvent(const std::string& title, Json dict) {
    // Anything but an object is dropped for an empty one, so that the keys below can be set.
    if (!dict.is_object()) dict = Json::object();
    dict["PlayMinutes"] = brindle::RoundToInt(playSeconds / 60.0f);
    // Counts 24-hour periods from the stored first launch, not calendar days: 90000 seconds give 1
    // + 1 = 2.
    dict["Day"] = static_cast<int>((unixNow() - firstLaunch) / SECONDS_PER_DAY + 1);
    queue.push_back({title, std::move(dict)});
    // A running timer is left alone, so a burst of events does not push back the next send.
    if (!sendTimer && playerModelLoaded) startSendTimer();
}

void AnalyticsAdapter::Update() {
    if (!timeService) return;
    playSeconds += timeService->RealDeltaTime();
    // Writes the preferences only once more than `SAVE_INTERVAL` seconds have been added, not on
    // every update.
    if (playSeconds - playSecondsLastSaved > SAVE_INTERVAL) {
        preferences->SetInt(PLAY_SECONDS_KEY, brindle::RoundToInt(playSeconds));
        preferences->Save();
        playSecondsLastSaved = playSeconds;
    }
    // With the timer dropped, the next event starts a full interval of its own.
    if (queue.empty()) {
        sendTimer.reset();
        return;
    }
    if (!sendTimer || !sendTimer->Update()) return;

    // The record leaves the queue before it is reported, so a failed send is logged and not
    // repeated.
    AnalyticsRecord record = std::move(queue.front());
    queue.pop_front();
    const std::string error =
        record.Dict.empty() ? client->Report(record.Title) : client->Report(record.Title, record.Dict);
    if (!error.empty()) brindle::Log::Error("Error during event sending: " + record.Title + " " + record.Dict.dump());
    startSendTimer();
}

void AnalyticsAdapter::OnDestroy() {
    if (subscriptions) subscriptions->Dispose();
    // The listener captures `this`, so it must not outlive the adapter. Zero marks no listener,
    // which keeps a second call from removing it again.
    if (platform && focusListener != 0) platform->RemoveFocusListener(focusListener);
    focusListener = 0;
}

bool AnalyticsAdapter::handleLoadedPlayerModelEvent(const LoadedPlayerModelEvent& e) {
    // After a failed load the timer stays off and the queue is kept for a later successful one.
    if (e.Error) return true;
    playerModelLoaded = true;
    startSendTimer();
    return true;
}

bool AnalyticsAdapter::handleUIMainResourcesChangeEvent(const UIMainResourcesChangeEvent& e) {
    const PlayerPropertiesModel& properties = gameModelService->PlayerModel.Properties;
    Json dict = Json::object();
    // A resource absent from the event is filled from the player model, so both amounts are always
    // reported.
    dict["Gold"] = e.Gold.value_or(properties.Gold);
    dict["Scrolls"] = e.Scrolls.value_or(properties.Scrolls);
    AddEvent("Resources changed", std::move(dict));
    return true;
}

// Replaces any running timer, so the wait starts anew.
void AnalyticsAdapter::startSendTimer() { sendTimer.emplace(*timeService, SEND_INTERVAL); }

int64_t AnalyticsAdapter::unixNow() const {
    // An injected clock takes precedence over the system clock; it must return Unix seconds, as
    // the day count relies on that unit.
    if (clock) return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace brindlemark
