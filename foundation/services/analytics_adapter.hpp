#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/services/analytics_record.hpp"
#include "foundation/util/game_timer.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brindle {
class IAnalyticsClient;
class IPlatform;
class Preferences;
}  // namespace brindle

namespace brindlemark {

class EventService;
class GameModelService;
class ITimeService;
class LoadedPlayerModelEvent;
class UIMainResourcesChangeEvent;

/// The scene component through which every part of the game reports analytics events. Each event is stamped
/// with the total play time ("PlayMinutes") and the day of play ("Day"), queued, and handed to the analytics
/// client one at a time, no faster than one per 1.5 s of game time and only after the player model has loaded.
/// Keeps the play-time counter ("PlaySeconds") and the first-launch time ("FirstLaunch") in the preferences.
class AnalyticsAdapter : public brindle::Component, public brindle::IInjectable {
public:
    /// Seconds of game time between two reports.
    static constexpr float SEND_INTERVAL = 1.5f;
    /// Real seconds of play between two writes of "PlaySeconds".
    static constexpr float SAVE_INTERVAL = 5.0f;

    /// Whole seconds since 1970-01-01 00:00 UTC.
    using UnixClock = std::function<int64_t()>;

    /// Resolves its collaborators from the container and starts (subscriptions, preferences).
    void Inject(brindle::Container& container) override;
    /// The same with explicit collaborators (all must outlive the component); `platform` may be null.
    void Inject(ITimeService& timeService, EventService& eventService, GameModelService& gameModelService,
                brindle::Preferences& preferences, brindle::IAnalyticsClient& client, brindle::IPlatform* platform,
                UnixClock clock = {});

    /// Stamps and queues an event. `dict` is a JSON object without the keys "PlayMinutes" and "Day".
    void AddEvent(const std::string& title, Json dict);
    void AddEvent(const std::string& title) { AddEvent(title, Json::object()); }

    /// Events waiting to be reported.
    const std::deque<AnalyticsRecord>& Queue() const { return queue; }
    float PlaySeconds() const { return playSeconds; }

    void Update() override;
    void OnDestroy() override;

private:
    bool handleLoadedPlayerModelEvent(const LoadedPlayerModelEvent& e);
    bool handleUIMainResourcesChangeEvent(const UIMainResourcesChangeEvent& e);
    void startSendTimer();
    int64_t unixNow() const;

    ITimeService* timeService = nullptr;
    GameModelService* gameModelService = nullptr;
    brindle::Preferences* preferences = nullptr;
    brindle::IAnalyticsClient* client = nullptr;
    brindle::IPlatform* platform = nullptr;
    UnixClock clock;
    std::unique_ptr<SubscriptionHolder> subscriptions;
    int focusListener = 0;

    std::deque<AnalyticsRecord> queue;
    std::optional<GameTimer> sendTimer;
    bool playerModelLoaded = false;
    float playSeconds = 0.0f;
    float playSecondsLastSaved = 0.0f;
    int firstLaunch = 0;
};

}  // namespace brindlemark
