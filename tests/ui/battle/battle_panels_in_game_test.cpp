#include "engine/app/app_config.hpp"
#include "engine/app/application.hpp"
#include "engine/app/engine_system.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_camera_control.hpp"
#include "foundation/services/i_time_service.hpp"
#include "game/game_application.hpp"
#include "game/game_manager.hpp"
#include "ui/battle/battle_panel_behaviour.hpp"
#include "ui/battle/battle_result_panel_behaviour.hpp"
#include "ui/town/main_ui_behaviour.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace brindlemark {
namespace {

/// What the battle HUD and the town show at the end of a frame.
struct Snapshot {
    bool battle = false;
    bool paused = false;
    bool gameTime = false;
    bool menuShown = false;
    bool resultOpened = false;
    std::optional<UiEndBattleEvent> result;
    bool mapButtonShown = false;
    bool panAndZoom = false;
    int gold = 0;
    int food = 0;
};

/// Takes a snapshot at each of the given frames and ends the run after the last.
class SnapshotTaker final : public brindle::EngineSystem {
public:
    SnapshotTaker(brindle::Application& app, std::map<int, Snapshot>& shots) : _app(app), _shots(shots) {}

    void EndFrame(brindle::Scene& scene) override {
        const int frame = _app.FrameCount();
        auto shot = _shots.find(frame);
        if (shot != _shots.end()) shot->second = take(scene);
        if (frame >= _shots.rbegin()->first) _app.RequestQuit();
    }

private:
    Snapshot take(brindle::Scene& scene) {
        Snapshot s;
        brindle::Container& c = _app.SceneContainer();
        if (const auto* panel = scene.FindComponent<BattlePanelBehaviour>()) {
            s.battle = panel->BattleStarted();
            s.paused = panel->Paused();
            s.menuShown = panel->MenuObject.Get() && panel->MenuObject.Get()->ActiveSelf();
        }
        if (const auto* result = scene.FindComponent<BattleResultPanelBehaviour>()) {
            s.resultOpened = result->Opened();
            s.result = result->LastEvent();
        }
        if (const auto* hud = scene.FindComponent<MainUiBehaviour>())
            s.mapButtonShown = hud->MapButton.Get() && hud->MapButton.Get()->ActiveSelf();
        if (const auto* time = c.TryResolve<ITimeService>()) s.gameTime = time->Active();
        if (const auto* camera = c.TryResolve<ICameraControl>()) s.panAndZoom = camera->EnablePtz();
        if (const auto* models = c.TryResolve<GameModelService>()) {
            s.gold = models->PlayerModel.Properties.Gold;
            s.food = models->PlayerModel.Properties.Food;
        }
        return s;
    }

    brindle::Application& _app;
    std::map<int, Snapshot>& _shots;
};

/// The whole game headless on the built-in offline backend, tapped at 1920 x 1080 as `--tap` does; snapshots at
/// the frames asked for.
std::map<int, Snapshot> play(const std::string& taps, std::initializer_list<int> frames) {
    std::map<int, Snapshot> shots;
    for (int frame : frames) shots[frame] = {};
    char folder[] = "/tmp/brindlemark-hud-XXXXXX";
    if (!mkdtemp(folder)) return {};
    brindle::AppConfig config;
    config.Headless = true;
    config.Frames = shots.rbegin()->first + 10;
    config.FixedDt = 0.02f;
    // The seed that lays the missions map out with the first mission where FIRST_MISSION taps.
    config.Seed = 0;
    config.DataDir = folder;
    config.AssetsDir = std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets";
    config.Extra["tap"] = taps;
    config.Extra[GameManager::SKIP_TUTORIAL_FLAG] = "";
    {
        brindle::Application app(config);
        SetUpGameApplication(app);
        app.AddSystem(std::make_unique<SnapshotTaker>(app, shots));
        app.Run();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return shots;
}

// Screen points (y downwards) of the town's map button, the first mission's flag, its start button, and of the
// battle panel's pause, menu, leave and yes buttons and the result panel's close button.
constexpr const char* MAP = "129:969";
constexpr const char* FIRST_MISSION = "435:316";
constexpr const char* TO_BATTLE = "1240:778";
constexpr const char* PAUSE = "1804:116";
constexpr const char* MENU = "1656:116";
constexpr const char* LEAVE = "960:580";
constexpr const char* YES = "810:690";
constexpr const char* CLOSE = "960:850";

std::string tap(int frame, const char* at) { return std::to_string(frame) + ":" + at; }

TEST(BattlePanelsInGameTest, ABattleFromTheMapIsPausedLeftAndClosedBackToTheTown) {
    const std::string taps = tap(150, MAP) + "," + tap(190, FIRST_MISSION) + "," + tap(230, TO_BATTLE) + "," +
                             tap(300, PAUSE) + "," + tap(320, MENU) + "," + tap(340, LEAVE) + "," + tap(360, YES) +
                             "," + tap(560, CLOSE);
    auto shots = play(taps, {290, 310, 330, 365, 550, 570});
    ASSERT_EQ(shots.size(), 6u);
    const Snapshot& fighting = shots[290];
    ASSERT_TRUE(fighting.battle) << "the map's start button did not start a battle";
    EXPECT_FALSE(fighting.mapButtonShown);

    EXPECT_TRUE(shots[310].paused);
    EXPECT_FALSE(shots[310].gameTime);
    EXPECT_TRUE(shots[330].menuShown);

    const Snapshot& left = shots[365];
    EXPECT_FALSE(left.battle);
    EXPECT_FALSE(left.paused);
    EXPECT_TRUE(left.gameTime) << "leaving restarts game time";
    ASSERT_TRUE(left.result) << "the battle end reached the result panel";
    EXPECT_FALSE(left.result->Won);
    // The offline backend pays 20 gold and 10 food for any battle, as soon as it answers.
    EXPECT_EQ(left.gold, fighting.gold + 20);
    EXPECT_EQ(left.food, fighting.food + 10);
    EXPECT_FALSE(left.panAndZoom);

    EXPECT_TRUE(shots[550].resultOpened);
    const Snapshot& town = shots[570];
    EXPECT_FALSE(town.resultOpened);
    EXPECT_TRUE(town.mapButtonShown) << "the town's HUD is back";
    EXPECT_TRUE(town.panAndZoom);
    EXPECT_EQ(town.gold, fighting.gold + 20) << "closing pays nothing more";
}

}  // namespace
}  // namespace brindlemark
