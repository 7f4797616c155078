/*
 * Plays the opening stages of the tutorial in a headless game and checks which stages took taps,
 * that a squad's sector was seen lit, and at which stage the script stopped. An engine system does
 * the playing: at the end of a frame it reads the tutorial's state from the scene and answers with
 * a mouse press, lifted on the next frame. It gathers its findings in public fields, which the
 * test copies out while the application that owns the system still exists. The run stops at stage
 * 3, or at a frame limit when the tutorial gets stuck.
 */
#include "battle/ui/defence_zone_selector_behaviour.hpp"
#include "battle/zones/battle_zone_behaviour.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/app/app_config.hpp"
#include "engine/app/application.hpp"
#include "engine/app/engine_system.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/game_application.hpp"
#include "game/game_manager.hpp"
#include "progression/tutorial/tutorial_behaviour.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace brindlemark {
namespace {

// A new player's first launch with the tutorial: taps where the trainer points, as a player's finger would. A
// Background stage is tapped in the middle of the screen; the stage over the arrived enemies takes the bow floor's
// selector, then a lit sector. Each tap is pressed at one frame and lifted at the next.
class TutorialTaps final : public brindle::EngineSystem {
public:
    explicit TutorialTaps(brindle::Application& app) : _app(app) {}

    std::set<int> played;
    int lastStage = -1;
    bool sectorLit = false;

    void EndFrame(brindle::Scene& scene) override {
        // The limit of 4000 lies below the 4100 frames the test configures, so a stuck tutorial
        // ends through this quit and the test then fails on the stages it did not reach.
        if (++_frame > LIMIT) {
            _app.RequestQuit();
            return;
        }
        // Lifting comes before anything else and takes the whole frame, so a press and its release
        // never fall into the same frame.
        if (_release) {
            _app.GetInput().MouseUp(_release->x, _release->y);
            _release.reset();
            return;
        }
        auto* tutorial = scene.FindComponent<TutorialBehaviour>();
        if (!tutorial) return;
        // Stored before the check for stage 3, so that the test can see the 3 that ended the run.
        lastStage = tutorial->GetStageNum();
        if (lastStage >= 3) {
            _app.RequestQuit();
            return;
        }
        // Until the stage plays and its text is fully written no tap is sent, and the pair of
        // floor and sector taps starts over.
        if (!tutorial->HasPlayingStage() || tutorial->IsWritingText()) {
            _floorTapped = false;
            return;
        }
        // Reached in many frames of one stage; the set keeps a stage once. Stage 3 never gets in,
        // because the method has returned above.
        played.insert(lastStage);
        // A few frames between taps, as a finger would take.
        if (_wait > 0) {
            --_wait;
            return;
        }
        // With the lifting frame and ten frames of countdown, presses on a playing stage are
        // twelve frames apart: press at frame 100, lift at 101, count down from 102 to 111, press
        // at 112.
        _wait = 10;
        const TutorialStageModel* stage = tutorial->CurrentStage();
        if (stage->ClickType == ETutorialClickType::Background) {
            press({960, 540});
            return;
        }
        if (!_floorTapped) {
            if (const auto at = onScreen(scene, findSelector(scene, "BowFloorSelector"))) press(*at);
            _floorTapped = true;
            return;
        }
        auto* zone = scene.FindComponent<BattleZoneBehaviour>();
        const auto sectors = zone ? zone->GetSectorsWithSquad() : std::vector<BattleZoneSectorBehaviour*>{};
        // With no squad in a sector yet, the floor stays marked as tapped, so the next try looks
        // for sectors again.
        if (sectors.empty()) return;
        // Once seen lit it stays true, whatever the backlight does later.
        if (brindle::GameObject* light = sectors.front()->Backlight.Get()) sectorLit = sectorLit || light->ActiveSelf();
        if (const auto at = onScreen(scene, sectors.front())) press(*at);
        _floorTapped = false;
    }

private:
    static constexpr int LIMIT = 4000;

    void press(brindle::Vector2 at) {
        _app.GetInput().MouseDown(at.x, at.y);
        _release = at;
    }

    static brindle::Component* findSelector(brindle::Scene& scene, const std::string& name) {
        for (auto* selector : scene.FindComponents<DefenceZoneSelectorBehaviour>())
            if (selector->GetGameObject().Name() == name) return selector;
        return nullptr;
    }

    // Screen pixels (y downwards) of the middle of a collider seen by the main camera.
    static std::optional<brindle::Vector2> onScreen(brindle::Scene& scene, const brindle::Component* component) {
        const brindle::Camera* camera = brindle::Camera::FindMain(scene);
        const auto* collider = component ? component->GetGameObject().GetComponent<brindle::Collider2D>() : nullptr;
        if (!camera || !collider) return std::nullopt;
        const brindle::Vector2 centre = collider->Bounds().Center();
        const brindle::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0.0f});
        return brindle::Vector2{screen.x, screen.y};
    }

    brindle::Application& _app;
    int _frame = 0;
    int _wait = 0;
    bool _floorTapped = false;
    std::optional<brindle::Vector2> _release;
};

TEST(TutorialFirstBattleTest, ANewPlayerPlaysTheFirstBattlesStagesByTappingWhatTheTrainerPointsAt) {
    const brindle::testing::TempDir folder;
    brindle::AppConfig config;
    config.Headless = true;
    config.Frames = 4100;
    config.FixedDt = 0.05f;
    config.Seed = 5;
    config.DataDir = folder.Path();
    config.AssetsDir = std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets";
    config.Extra[GameManager::SHOW_TUTORIAL_FLAG] = "";
    std::set<int> played;
    int lastStage = -1;
    bool sectorLit = false;
    {
        brindle::Application app(config);
        SetUpGameApplication(app);
        auto script = std::make_unique<TutorialTaps>(app);
        // The application takes ownership of the system, so this pointer is good only until the
        // end of the block; the results are copied before that.
        TutorialTaps* taps = script.get();
        app.AddSystem(std::move(script));
        app.Run();
        played = taps->played;
        lastStage = taps->lastStage;
        sectorLit = taps->sectorLit;
    }

    EXPECT_EQ(played, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(sectorLit) << "the sector of the arrived squad is lit for the tutorial";
    EXPECT_EQ(lastStage, 3) << "after the first battle the tutorial waits for the town";
}

}  // namespace
}  // namespace brindlemark
