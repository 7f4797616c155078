/*
 * Checks how the loading screen follows the start-up chain, from the first frame of its bar to
 * failure, retry and closing. The fixture builds a stage with the game's assets, binds the
 * services in its container and steps frames by hand. A test calls open(), scripts the backend
 * through failures, holding and accountId, starts the chain with StartLogin(), then steps frames
 * and gives held answers while it reads the widgets. Limits in seconds become frame counts: 8
 * frames are 2 s and 40 are 10 s.
 */
#include "progression/loading_screen_behaviour.hpp"

#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/app_info.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/progression_types.hpp"
#include "tests/progression/startup_fixture.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace brindlemark {
namespace {

// The game's loading screen template over the start-up chain, frames stepped by hand: each frame takes FRAME
// seconds of real time, and as much game time while game time runs.
class LoadingScreenBehaviourTest : public ::testing::Test, protected testing::StartupHarness {
protected:
    static constexpr float FRAME = 0.25f;

    // Members are built in the order of their declaration, and this chain depends on it: resources
    // reads the stage's assets, texts reads resources, and ui takes both the stage and screens.
    // The clock belongs to the harness, a base class, so it exists before them.
    LoadingScreenBehaviourTest()
        : stage(testing::Stage::WithGameAssets([](brindle::TypeRegistry& r) { registerProgressionTypes(r); })),
          resources(stage->Assets()),
          texts(resources),
          screens(stage->Services()),
          ui(stage->Events, clock, screens, &stage->Camera) {
        texts.LoadLocalization("ru");
        brindle::Container& c = stage->Container;
        c.BindInstance(ui);
        c.BindInstance(manager);
        c.BindInstance(texts);
        c.BindInstance(tutorial);
        c.BindInstance<IBackendClient>(backend);
        c.BindInstance<ITimeService>(clock);
        clock.SetFrame(FRAME);
    }

    /// Opens the chain's loading screen (when the stack is empty).
    void open() {
        StartupManager::Services s = services(&ui);
        s.Events = &stage->Events;
        manager.Inject(std::move(s));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) stage->Scene.Tick(FRAME);
    }
    // Throws when no screen is open, so a test that reads a widget after closing fails with a
    // message and not through a null pointer. bar(), caption() and hint() all go through here.
    LoadingScreenBehaviour& screen() {
        LoadingScreenBehaviour* s = manager.LoadingScreen();
        if (!s) throw std::runtime_error("no loading screen");
        return *s;
    }
    float bar() { return screen().LoadingSlider->Value(); }
    std::string caption() { return screen().Caption->GetText(); }
    bool hint() { return screen().NeedInternetPanel->ActiveSelf(); }
    int calls(const std::string& name) { return static_cast<int>(std::count(journal.begin(), journal.end(), name)); }

    std::unique_ptr<testing::Stage> stage;
    brindle::TextResources resources;
    LocalizationService texts;
    UiFactory screens;
    UiService ui;
    StartupManager manager;
};

TEST_F(LoadingScreenBehaviourTest, AnOfflineStartRunsTheBarInTwoSecondsThenCloses) {
    open();
    ASSERT_EQ(ui.Level(), 1);
    manager.StartLogin();  // the whole chain answers inside the call
    ASSERT_FALSE(manager.Loading());

    // The bar starts at 0.15 and covers the other 0.85 in 2 s of game time, although the chain has
    // already finished: one frame is 0.25 / 2 = 0.125 of the way, four are half and eight fill it.
    frames(1);
    EXPECT_TRUE(ui.BackstackBlocked());
    EXPECT_EQ(caption(), texts.Localize("loading-connecting"));
    EXPECT_EQ(screen().AccountIDText->GetText(), "Logging in...\nVersion: " + std::string(brindle::AppInfo::Version()));
    EXPECT_FLOAT_EQ(bar(), 0.15f + 0.85f * 0.125f);
    frames(3);
    EXPECT_FLOAT_EQ(bar(), 0.575f) << "half way after 1 s of game time";
    frames(4);
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    EXPECT_EQ(ui.Level(), 1);
    EXPECT_FALSE(hint()) << "nothing was slow";
    // The full bar is still shown on the eighth frame; the screen closes on the ninth and unblocks
    // the back stack.
    frames(1);
    EXPECT_EQ(ui.Level(), 0);
    EXPECT_FALSE(ui.BackstackBlocked());
    EXPECT_EQ(manager.LoadingScreen(), nullptr);
}

TEST_F(LoadingScreenBehaviourTest, AFailureShowsItsCaptionAndTheChainRunsAgainTenSecondsLater) {
    open();
    backend.failures["Login"] = "Error during login: no network";
    brindle::LogCapture log;
    manager.StartLogin();
    frames(1);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Warning,
                             "No connection!\nError during login: no network\nRetrying in 10 seconds"));
    EXPECT_EQ(caption(), texts.Localize("loading-disconnect"));
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    EXPECT_FALSE(clock.Active());

    float lowest = 1.0f, highest = 0.0f;
    // One frame has passed since the failure, so these 38 make 39 frames, or 9.75 s, one short of
    // the retry.
    for (int i = 0; i < 38; ++i) {
        frames(1);
        const float alpha = screen().ProgressbarImage->Tint.a;
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
    }
    EXPECT_GE(lowest, 0.1f);
    EXPECT_LE(highest, 0.9f);
    EXPECT_GT(highest - lowest, 0.5f) << "the bar pulses while the reload waits";
    EXPECT_EQ(calls("Login"), 1) << "9.75 s of real time";

    // The failure is lifted before the retry, and the new Login is held so that the restarted
    // screen can be seen with its bar back at 0.15.
    backend.failures.clear();
    backend.holding = {"Login"};
    frames(1);
    EXPECT_EQ(calls("Login"), 2) << "10 s of real time, game time still stopped";
    EXPECT_EQ(caption(), texts.Localize("loading-connecting"));
    EXPECT_FLOAT_EQ(bar(), 0.15f);

    backend.answer("Login");
    EXPECT_TRUE(clock.Active());
    // Game time runs again from the answer: eight frames for the bar and one more to close.
    frames(9);
    EXPECT_EQ(ui.Level(), 0) << "closed once the bar ran out";
}

TEST_F(LoadingScreenBehaviourTest, WrongVersionHasItsOwnCaptionAndAsksForNoPlayer) {
    open();
    backend.failures["LoadBalanceData"] = "Wrong version";
    manager.StartLogin();
    frames(1);
    EXPECT_EQ(caption(), texts.Localize("loading-wrong-version"));
    EXPECT_EQ(calls("LoadPlayerModel"), 0);
}

TEST_F(LoadingScreenBehaviourTest, ASlowChainShowsTheHintAndAFailureHidesIt) {
    open();
    backend.accountId = "player-7";
    backend.failures["LoadBalanceData"] = "Error during loading balance data: timeout";
    // Both calls wait for answer(), so the failure scripted for LoadBalanceData arrives when that
    // call is answered, not at the start.
    backend.holding = {"Login", "LoadBalanceData"};
    manager.StartLogin();
    // The hint is due at 2 s of real time: seven frames stop short of it and the eighth reaches
    // it.
    frames(7);
    EXPECT_FALSE(hint()) << "1.75 s of real time";
    frames(1);
    EXPECT_TRUE(hint());

    backend.answer("Login");
    EXPECT_EQ(screen().AccountIDText->GetText(), "Id: player-7\nVersion: " + std::string(brindle::AppInfo::Version()));
    backend.answer("LoadBalanceData");
    EXPECT_FALSE(hint());
    frames(4);
    EXPECT_FALSE(hint()) << "its timer stopped with the failure";
}

TEST_F(LoadingScreenBehaviourTest, NoScreenIsOpenedOverAnotherAndTheChainRunsWithoutOne) {
    // Another screen takes level 1 first, so open() finds the stack occupied and adds nothing to
    // it.
    ASSERT_NE(ui.AddToBackstack("Test\\TestScreen"), nullptr);
    open();
    EXPECT_EQ(ui.Level(), 1);
    EXPECT_EQ(manager.LoadingScreen(), nullptr);
    backend.accountId = "player-7";
    manager.StartLogin();
    EXPECT_EQ(journal.back(), "GetQuestsPersistents");
    EXPECT_FALSE(manager.Loading()) << "completed";
}

}  // namespace
}  // namespace brindlemark
