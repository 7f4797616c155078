#pragma once

#include "engine/net/i_analytics_client.hpp"
#include "engine/platform/preferences.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/game_model_service.hpp"
#include "tests/support/fake_time_service.hpp"

#include <string>
#include <vector>

namespace brindlemark::testing {

/// An analytics client whose reports go nowhere.
class SilentAnalyticsClient : public brindle::IAnalyticsClient {
public:
    std::string Report(const std::string&, const nlohmann::ordered_json&) override { return ""; }
};

/// The collaborators of a service that reports analytics: a bus, a game clock, a balance and game model, memory-only
/// preferences and an analytics adapter whose queue tests look at. Meant as a base of test fixtures.
struct AnalyticsHarness {
    AnalyticsHarness() : models(balance) {
        adapter.Inject(clock, events, models, preferences, analyticsClient, nullptr, [] { return 1'800'000'000; });
    }

    /// The titles of the queued analytics events, in order.
    std::vector<std::string> analyticsTitles() const {
        std::vector<std::string> titles;
        for (const AnalyticsRecord& record : adapter.Queue()) titles.push_back(record.Title);
        return titles;
    }

    EventService events;
    FakeTimeService clock;
    BalanceService balance;
    GameModelService models;
    brindle::Preferences preferences;
    SilentAnalyticsClient analyticsClient;
    AnalyticsAdapter adapter;
};

}  // namespace brindlemark::testing
