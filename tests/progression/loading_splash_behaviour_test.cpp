/*
 * Checks the splash shown over network calls: its overlay, caption, turning arrows and the repeats
 * it runs after a failure. StartLoading and FinishLoading move a count that decides whether the
 * overlay shows, while RetryLoading stops game time and keeps a callback to run 20 s of real time
 * later. The tests step frames of 0.25 s by hand on the harness's splash, except for one that
 * builds the splash from the game scene.
 */
#include "progression/loading_splash_behaviour.hpp"

#include "engine/assets/text_resources.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/services/localization_service.hpp"
#include "progression/progression_types.hpp"
#include "tests/progression/splash_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

class LoadingSplashBehaviourTest : public ::testing::Test, protected testing::SplashHarness {
protected:
    float arrowsAngle() const { return splash->Arrows->GetGameObject().GetTransform().LocalRotation(); }
};

TEST_F(LoadingSplashBehaviourTest, TheArrowsTurnOnRealTimeWhileGameTimeStands) {
    splash->RetryLoading("Error during upgrade: Timeout", [] {});
    ASSERT_FALSE(clock.Active());
    // Four frames make 1 s. The failure has stopped game time, so the turn can come from real time
    // alone.
    frames(4);
    EXPECT_NEAR(arrowsAngle(), 70.0f, 1e-3f) << "70 degrees per second of real time";
}

TEST_F(LoadingSplashBehaviourTest, AFailureShowsTheLocalisedCaptionAndAVisibleCallHidesIt) {
    const auto assets = testing::Stage::WithGameAssets();
    const brindle::TextResources resources(assets->Assets());
    LocalizationService texts(resources);
    texts.LoadLocalization("ru");
    splash->Inject(clock, ui, &texts);

    splash->StartLoading(true);
    splash->RetryLoading("Error during upgrade: Timeout", [] {});
    EXPECT_TRUE(captionShown());
    EXPECT_EQ(splash->Caption->GetText(), texts.Localize("network-wait"));
    // The check above would also pass if both sides were the bare key in brackets; this one shows
    // that a translation was found.
    EXPECT_NE(splash->Caption->GetText(), "[network-wait]");

    splash->StartLoading(false);
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(captionShown());
}

TEST_F(LoadingSplashBehaviourTest, TheGameScenesOverlayStartsHiddenAndShowsItsCaptionOnAFailure) {
    std::ifstream file(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets/Scenes/Game.json");
    const nlohmann::json gameScene = nlohmann::json::parse(file);
    // Keeps just the splash, under the scene's own name, so that the loader need not build the
    // scene's other objects. The size check that follows fails if the child is renamed or appears
    // twice.
    nlohmann::json part = {{"name", gameScene["name"]}, {"children", nlohmann::json::array()}};
    for (const nlohmann::json& child : gameScene["children"])
        if (child.value("name", "") == "LoadingSplash") part["children"].push_back(child);
    ASSERT_EQ(part["children"].size(), 1u);

    const auto game = testing::Stage::WithGameAssets([](brindle::TypeRegistry& r) { registerProgressionTypes(r); });
    const brindle::TextResources resources(game->Assets());
    LocalizationService texts(resources);
    texts.LoadLocalization("ru");
    // The bindings come before Instantiate because this splash gets no Inject call from the test.
    // It shares the fixture's clock, which is how the last check can see game time stop.
    game->Container.BindInstance<ITimeService>(clock);
    game->Container.BindInstance(ui);
    game->Container.BindInstance(texts);
    std::string error;
    const auto prototype = game->Loader().Parse("Scenes/Game", part.dump(), &error);
    ASSERT_TRUE(prototype) << error;
    ASSERT_TRUE(game->Loader().Instantiate(*prototype, game->Scene));
    const auto found = game->Scene.FindComponents<LoadingSplashBehaviour>();
    ASSERT_EQ(found.size(), 1u);
    LoadingSplashBehaviour& sceneSplash = *found.front();
    ASSERT_TRUE(sceneSplash.Overlay && sceneSplash.Arrows && sceneSplash.Caption);
    EXPECT_FALSE(sceneSplash.Overlay->ActiveSelf());

    sceneSplash.RetryLoading("Error during upgrade: Timeout", [] {});
    EXPECT_TRUE(sceneSplash.Overlay->ActiveSelf());
    EXPECT_TRUE(sceneSplash.Caption->GetGameObject().ActiveSelf());
    EXPECT_EQ(sceneSplash.Caption->GetText(), texts.Localize("network-wait"));
    EXPECT_FALSE(clock.Active());
}

TEST_F(LoadingSplashBehaviourTest, RepeatsRunOnceEachAndMayFailAgainInsideTheirOwnRepeat) {
    std::vector<std::string> runs;
    splash->StartLoading(true);
    splash->StartLoading(true);
    // This callback fails again while it is being run, so a new repeat is added during the
    // handling of an old one. The inner lambda outlives the outer one, but its reference capture
    // names the test's own runs, not the outer closure.
    splash->RetryLoading("first", [&] {
        runs.push_back("first");
        splash->StartLoading(true);
        splash->RetryLoading("first again", [&] { runs.push_back("first again"); });
    });
    // The failures lie 5 s apart and each repeat is due 20 s after its own failure: first at 20 s,
    // second at 25 s, and first again, added at 20 s, at 40 s.
    frames(20);
    splash->RetryLoading("second", [&] { runs.push_back("second"); });
    EXPECT_EQ(splash->Loadings(), 0);

    frames(60);
    EXPECT_EQ(runs, std::vector<std::string>{"first"}) << "20 s after the first failure";
    EXPECT_EQ(splash->PendingRetries(), 2);
    frames(20);
    EXPECT_EQ(runs, (std::vector<std::string>{"first", "second"}));
    frames(60);
    EXPECT_EQ(runs, (std::vector<std::string>{"first", "second", "first again"}));
    EXPECT_EQ(splash->PendingRetries(), 0);
}

TEST_F(LoadingSplashBehaviourTest, ARepeatRunsOnWhileTheOverlayAndItsObjectAreHidden) {
    int runs = 0;
    splash->RetryLoading("Error during upgrade: Timeout", [&] { ++runs; });
    // A pending repeat does not keep the overlay open: one start and one finish are enough to hide
    // it.
    splash->StartLoading(true);
    splash->FinishLoading();
    ASSERT_FALSE(overlayShown());
    splash->GetGameObject().SetActive(false);
    frames(79);
    EXPECT_EQ(runs, 0);
    frames(1);
    EXPECT_EQ(runs, 1) << "20 s of real time";
    EXPECT_EQ(splash->PendingRetries(), 0);
}

TEST_F(LoadingSplashBehaviourTest, AnUnmatchedFinishNeverCountsBelowZero) {
    splash->FinishLoading();
    EXPECT_EQ(splash->Loadings(), 0);
    // Had the finish left the count at -1, this start would bring it to 0 instead of 1.
    splash->StartLoading(false);
    EXPECT_EQ(splash->Loadings(), 1);
    EXPECT_TRUE(overlayShown());
    splash->FinishLoading();
    EXPECT_FALSE(overlayShown());
}

}  // namespace
}  // namespace brindlemark
