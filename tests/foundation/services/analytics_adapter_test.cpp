/*
 * Drives the analytics adapter frame by frame against a recording client, a fake game clock and a
 * wall time that the test sets by hand. Events enter a queue through AddEvent, event messages or
 * focus changes, and are stamped on the way in. Update then sends them one at a time, in order,
 * once the player model has loaded. Call start() before anything else, since it hands the adapter
 * its services; loaded() is needed only where reports should leave the queue.
 */
#include "foundation/services/analytics_adapter.hpp"

#include "engine/core/log.hpp"
#include "engine/net/i_analytics_client.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/platform/preferences.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "tests/support/fake_time_service.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace brindlemark {
namespace {

struct Reported {
    std::string title;
    Json values;
};

// Keeps a report even when it answers with a failure, so the tests count attempts and not
// successes. An empty answer means success, and other text is the reason for the failure.
class RecordingClient : public brindle::IAnalyticsClient {
public:
    std::string Report(const std::string& title, const nlohmann::ordered_json& values) override {
        reports.push_back({title, values});
        return fail ? "offline" : "";
    }
    std::vector<Reported> reports;
    bool fail = false;
};

constexpr int64_t START = 1'800'000'000;

class AnalyticsAdapterTest : public ::testing::Test {
protected:
    AnalyticsAdapterTest() : models(balance) {
        models.PlayerModel.Properties.Gold = 70;
        models.PlayerModel.Properties.Scrolls = 4;
    }

    void start() {
        // The lambda reads the member `now` each time it is called, so a test moves the wall time
        // by assigning to it, independently of the frames run on `clock`.
        adapter.Inject(clock, events, models, preferences, client, &platform, [this] { return now; });
    }
    // Runs frames of `seconds` each for `total` seconds.
    void run(float total, float seconds = 0.1f) {
        clock.SetFrame(seconds);
        // The small margin absorbs the rounding of repeated float additions. With 0.1 s frames,
        // run(3.0f) gives exactly 30 updates, where a sum just short of 3 would otherwise add
        // another.
        for (float t = 0; t < total - 1e-4f; t += seconds) adapter.Update();
    }
    void loaded() { events.SendMessage(LoadedPlayerModelEvent(std::nullopt)); }

    // The order of these members matters: `models` is built from `balance`, and `adapter` comes
    // last, so it is destroyed while the services injected into it still exist.
    FakeTimeService clock;
    EventService events;
    BalanceService balance;
    GameModelService models;
    brindle::Preferences preferences;
    RecordingClient client;
    brindle::NullPlatform platform;
    int64_t now = START;
    AnalyticsAdapter adapter;
};

TEST_F(AnalyticsAdapterTest, EventsWaitForTheModelThenGoOutOnePerIntervalOfGameTime) {
    start();
    adapter.AddEvent("Login");
    adapter.AddEvent("Rate game", Json{{"Stars", 5}});
    run(3.0f);
    EXPECT_TRUE(client.reports.empty()) << "nothing before the player model has loaded";

    loaded();
    // Fifteen frames of 0.1 s send nothing; the sixteenth sends "Login", which was queued first.
    run(1.5f);
    EXPECT_TRUE(client.reports.empty()) << "the timer reports one frame late";
    run(0.1f);
    ASSERT_EQ(client.reports.size(), 1u);
    EXPECT_EQ(client.reports[0].title, "Login");

    clock.SetActive(false);  // a pause stops game time: nothing goes out
    run(5.0f);
    EXPECT_EQ(client.reports.size(), 1u);
    clock.SetActive(true);
    run(1.6f);
    ASSERT_EQ(client.reports.size(), 2u);
    EXPECT_EQ(client.reports[1].values["Stars"], 5);
}

TEST_F(AnalyticsAdapterTest, StampsPlayMinutesAndTheDayCountedFromAnHourBeforeTheFirstLaunch) {
    preferences.SetInt("PlaySeconds", 90);  // 1.5 minutes: halves go to even
    start();
    EXPECT_EQ(preferences.GetInt("FirstLaunch"), START - 3600);
    struct Case {
        int64_t after;
        int day;
    };
    // Days are counted from the stored START - 3600. An offset of 23 * 3600 - 1 is 86399 s after
    // that, still day 1; one second more makes 86400 and day 2; 47 * 3600 makes 172800 and day 3.
    for (const Case& c : {Case{0, 1}, Case{23 * 3600 - 1, 1}, Case{23 * 3600, 2}, Case{47 * 3600, 3}}) {
        now = START + c.after;
        adapter.AddEvent("Tick");
        // No frames run in this test, so nothing leaves the queue and back() is the event just
        // added.
        EXPECT_EQ(adapter.Queue().back().Dict["Day"], c.day) << c.after;
        EXPECT_EQ(adapter.Queue().back().Dict["PlayMinutes"], 2);
    }
}

TEST_F(AnalyticsAdapterTest, PlaySecondsAreSavedOnlyOnceMoreThanFiveSecondsHavePassed) {
    start();
    // Ten frames of 0.5 s add up to exactly 5.0 in floating point, and the limit itself does not
    // yet cause a write.
    run(5.0f, 0.5f);
    EXPECT_FALSE(preferences.HasKey("PlaySeconds"));
    run(0.5f, 0.5f);
    EXPECT_EQ(preferences.GetInt("PlaySeconds"), 6) << "5.5 s, a half rounded to even";
    clock.SetActive(false);  // play time keeps counting in a pause
    // These frames take play time from 5.5 s to 11.5 s. At 10.5 s only 5.0 s have passed since the
    // last write; at 11.0 s it is 5.5 s, so 11 is stored.
    run(6.0f, 0.5f);
    EXPECT_EQ(preferences.GetInt("PlaySeconds"), 11) << "written at 11 s, 5.5 s after the last write";
}

TEST_F(AnalyticsAdapterTest, ResourceChangesReportTheNewAmountOrTheCurrentOne) {
    start();
    // The message says 120 while the player model still holds 70 gold and 4 scrolls, so the 120
    // must come from the message and the 4 from the model.
    events.SendMessage(UIMainResourcesChangeEvent(120, std::nullopt, std::nullopt));
    ASSERT_EQ(adapter.Queue().size(), 1u);
    const AnalyticsRecord& record = adapter.Queue().front();
    EXPECT_EQ(record.Title, "Resources changed");
    EXPECT_EQ(record.Dict["Gold"], 120);
    EXPECT_EQ(record.Dict["Scrolls"], 4);
    EXPECT_FALSE(record.Dict.contains("Food"));
}

TEST_F(AnalyticsAdapterTest, AFailedReportIsLoggedAndTheQueueGoesOn) {
    start();
    loaded();
    client.fail = true;
    adapter.AddEvent("Start battle", Json{{"Mission", 2}});
    adapter.AddEvent("Finish battle");
    brindle::LogCapture log;
    // Two sends of sixteen frames each, as timed in the first test, fit into these 34 frames. A
    // failed event is dropped and not retried, or the second would not get its turn.
    run(3.4f);
    EXPECT_EQ(client.reports.size(), 2u);
    // The expected text stops at the comma because the adapter's own stamps follow the members
    // passed to AddEvent.
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Error during event sending: Start battle {\"Mission\":2,"));
    EXPECT_TRUE(adapter.Queue().empty());
}

TEST_F(AnalyticsAdapterTest, GoingToTheBackgroundAndBackIsReported) {
    start();
    platform.SetFocus(false);
    platform.SetFocus(true);
    ASSERT_EQ(adapter.Queue().size(), 2u);
    EXPECT_EQ(adapter.Queue()[0].Title, "Game paused");
    EXPECT_EQ(adapter.Queue()[1].Title, "Game resumed");
}

}  // namespace
}  // namespace brindlemark
