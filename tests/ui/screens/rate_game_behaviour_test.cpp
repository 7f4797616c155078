/*
 * Walks the rating prompt along three paths and checks the reported answer, the closing of the
 * window and the opening of the store page. All cases run in one fixture, so analytics records and
 * opened pages pile up and are compared with running totals.
 */
#include "ui/screens/rate_game_behaviour.hpp"

#include "engine/platform/null_platform.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

class RateGameBehaviourTest : public testing::WindowFixture {
protected:
    // Both bindings are made before any test opens the window.
    RateGameBehaviourTest() {
        stage->Container.BindInstance<brindle::IPlatform>(platform);
        stage->Container.BindInstance(analytics.adapter);
    }
    // Keeps only the prompt's own records, in queue order. A record without a Result gives an
    // empty string, which matches no expected answer.
    std::vector<std::string> results() const {
        std::vector<std::string> out;
        for (const AnalyticsRecord& record : analytics.adapter.Queue()) {
            if (record.Title == "Rate game") out.push_back(record.Dict.value("Result", ""));
        }
        return out;
    }
    brindle::NullPlatform platform;
    testing::AnalyticsHarness analytics;
};

TEST_F(RateGameBehaviourTest, EachWayThroughThePromptReportsOneAnswer) {
    struct Case {
        std::vector<bool> presses;  // true: the right button
        const char* result;
        size_t storePages;
    };
    const Case cases[] = {
        {{false}, "Dislike", 0},
        {{true, false}, "Rejection", 0},
        {{true, true}, "Approval", 1},
    };
    // Runs 0, 0, 1 over the cases, since only the approval opens a page.
    size_t pages = 0;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        RateGameBehaviour& rate = open<RateGameBehaviour>(RateGameBehaviour::KEY, {});
        EXPECT_EQ(textOf(rate.TitleText), localization.Localize("rate-title-1"));
        if (c.presses[0]) {
            rate.HandleRateGameButtonClick();
            EXPECT_EQ(rate.Phase(), 2);
            EXPECT_EQ(textOf(rate.RightButtonText), localization.Localize("rate-button-rate"));
            EXPECT_EQ(screens.Level(), 1);
        }
        // Plays the last press. For {false} it is also the first, because the block above was
        // skipped; for {true, false} it closes the second phase.
        c.presses.back() ? rate.HandleRateGameButtonClick() : rate.HandleCloseButtonClick();
        EXPECT_EQ(screens.Level(), 0);
        expected.push_back(c.result);
        // Comparing the whole list catches a double report as well as a wrong one: after the
        // second case it must be exactly Dislike, Rejection.
        EXPECT_EQ(results(), expected);
        pages += c.storePages;
        EXPECT_EQ(platform.OpenedUrls().size(), pages);
        stage->Scene.Tick(0.02f);
    }
}

}  // namespace
}  // namespace brindlemark
