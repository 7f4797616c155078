/*
 * Runs the game headless, plays a short battle with simulated mouse input and checks what the taps
 * caused. A system added to the application acts at the end of a frame and moves through stages:
 * wait for the spell panel, note the starting values, let the camera settle, then tap three
 * targets in turn. Each call does one small step and returns, because the game needs frames in
 * between to react. The findings are copied out before the application is destroyed, and the test
 * judges that copy.
 */
#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/ui/defence_zone_selector_behaviour.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/app/app_config.hpp"
#include "engine/app/application.hpp"
#include "engine/app/engine_system.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/camera/camera_service.hpp"
#include "foundation/events/defence_zone_attack_sector_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/services/game_model_service.hpp"
#include "game/game_application.hpp"
#include "game/game_manager.hpp"
#include "game/mission_starter_behaviour.hpp"
#include "tests/support/temp_dir.hpp"
#include "ui/battle/battle_zone_spell_behaviour.hpp"
#include "ui/battle/spells_panel_behaviour.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Plays the first seconds of mission 1 with taps where a player's finger would go: on the bow floor, on the sector
// nearest the tower, then on the first spell button; each tap is pressed at one frame and lifted at the next.
class TapScript final : public brindle::EngineSystem {
public:
    explicit TapScript(brindle::Application& app) : _app(app) {}

    // The defaults are what an unfinished run leaves behind: -1 is no possible number of charges,
    // so a stage that was not reached fails its check.
    struct Seen {
        bool panelFilled = false;
        bool floorSelected = false;
        int orders = 0;
        int rootsBefore = -1;
        int rootsAfter = -1;
        bool buttonCooling = false;
    };
    Seen seen;

    void EndFrame(brindle::Scene& scene) override {
        ++_frame;
        // Gives up below the 700 frames set in the config; 600 frames of 0.05 s are 30 s of game
        // time.
        if (_frame > 600) {
            _app.RequestQuit();
            return;
        }
        auto* panel = scene.FindComponent<SpellsPanelBehaviour>();
        // Neither _settle nor _step moves while the panel is absent, so the taps wait for it.
        if (!panel) return;
        BattleZoneSpellBehaviour* button = panel->Spells.empty() ? nullptr : panel->Spells[0].Get();
        if (!seen.panelFilled) {
            if (!button || !button->Model()) return;
            seen.panelFilled = true;
            // Runs once, since panelFilled is already set. The handler captures this script, so no
            // such event may reach it after the script is gone.
            _app.SceneContainer().Resolve<EventService>().Subscribe<DefenceZoneAttackSectorEvent>(
                [this](const DefenceZoneAttackSectorEvent&) {
                    ++seen.orders;
                    return true;
                });
            seen.rootsBefore = button->Charges();
            _bow = findSelector(scene, "BowFloorSelector");
            for (auto* sector : scene.FindComponents<BattleZoneSectorBehaviour>())
                if (sector->Index == 0) _sector = sector;
            // Later steps dereference both pointers unchecked, so the run ends here if either was
            // not found.
            if (!_bow || !_sector) _app.RequestQuit();
            return;
        }
        // The camera glides to the battle ground first.
        if (_settle > 0) {
            --_settle;
            return;
        }
        // Every third frame the next touch: down, then up the frame after, at the same point.
        const int phase = _step % 3;
        // Steps 0 to 2 are tap 0, 3 to 5 tap 1 and 6 to 8 tap 2, each with a press, a lift and an
        // idle frame. Step 9 opens tap 3, which touches nothing and only reads the outcome.
        const int tap = _step / 3;
        ++_step;
        if (phase == 2) return;
        // Worked out at the press and reused for the lift, so a target that moves in between does
        // not turn the tap into a drag.
        if (phase == 0) _at = target(scene, tap, *panel);
        const std::optional<brindle::Vector2> at = _at;
        if (!at) {
            _app.RequestQuit();
            return;
        }
        if (phase == 0) {
            // Read just before the sector is pressed, three frames after the press on the floor,
            // so it shows the effect of the first tap alone.
            if (tap == 1) seen.floorSelected = _bow->Active();
            // For tap 3 target() still returns the button's place, as it does for any number above
            // 1, but the press is not sent. The spell was pressed three frames ago, so charges and
            // cooldown can be read now.
            if (tap == 3) {
                seen.rootsAfter = button ? button->Charges() : -1;
                seen.buttonCooling = button && button->OnCooldown();
                _app.RequestQuit();
                return;
            }
            _app.GetInput().MouseDown(at->x, at->y);
        } else {
            _app.GetInput().MouseUp(at->x, at->y);
        }
    }

private:
    static DefenceZoneSelectorBehaviour* findSelector(brindle::Scene& scene, const std::string& name) {
        for (auto* selector : scene.FindComponents<DefenceZoneSelectorBehaviour>())
            if (selector->GetGameObject().Name() == name) return selector;
        return nullptr;
    }

    // Screen pixels (y downwards) of the middle of a collider seen by the main camera.
    static std::optional<brindle::Vector2> onScreen(brindle::Scene& scene, const brindle::Component& component) {
        const brindle::Camera* camera = brindle::Camera::FindMain(scene);
        const auto* collider = component.GetGameObject().GetComponent<brindle::Collider2D>();
        // An empty result makes EndFrame quit, so a missing camera or collider shows up as failed
        // checks and not as a crash.
        if (!camera || !collider) return std::nullopt;
        const brindle::Vector2 centre = collider->Bounds().Center();
        const brindle::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0.0f});
        return brindle::Vector2{screen.x, screen.y};
    }

    std::optional<brindle::Vector2> target(brindle::Scene& scene, int tap, const SpellsPanelBehaviour& panel) {
        if (tap == 0) return onScreen(scene, *_bow);
        if (tap == 1) return onScreen(scene, *_sector);
        // A screen canvas places its elements in pixels from the lower-left corner.
        const BattleZoneSpellBehaviour* button = panel.Spells.empty() ? nullptr : panel.Spells[0].Get();
        if (!button) return std::nullopt;
        const brindle::Vector3 p = button->GetTransform().Position();
        // Canvas y counts upwards and tap y downwards: a button at y 100 is tapped at 980. The
        // flip holds only for a screen 1080 pixels high.
        return brindle::Vector2{p.x, 1080.0f - p.y};
    }

    brindle::Application& _app;
    int _frame = 0;
    int _step = 0;
    // Frames to wait before the first tap: 40 of 0.05 s are 2 s of game time.
    int _settle = 40;
    std::optional<brindle::Vector2> _at;
    // Found once and kept across frames, so both pointers hold only as long as the scene keeps
    // these objects.
    DefenceZoneSelectorBehaviour* _bow = nullptr;
    BattleZoneSectorBehaviour* _sector = nullptr;
};

TEST(BattleHudTapsTest, AFloorTapThenASectorTapOrdersTheFloorAndASpellButtonCasts) {
    // Declared outside the application's block, so the data folder outlasts the application that
    // uses it.
    const brindle::testing::TempDir folder;
    brindle::AppConfig config;
    config.Headless = true;
    config.Frames = 700;
    config.FixedDt = 0.05f;
    config.Seed = 3;
    config.DataDir = folder.Path();
    config.AssetsDir = std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets";
    config.Extra[MissionStarterBehaviour::FLAG] = "1";
    config.Extra[CameraService::START_ZONE_FLAG] = "battle";
    config.Extra[GameManager::SKIP_TUTORIAL_FLAG] = "";
    TapScript::Seen seen;
    {
        brindle::Application app(config);
        SetUpGameApplication(app);
        auto script = std::make_unique<TapScript>(app);
        // AddSystem takes over the ownership, so this raw pointer is the way back to the script.
        // It dangles once the block ends, which is why the findings are copied inside it.
        TapScript* taps = script.get();
        app.AddSystem(std::move(script));
        app.Run();
        seen = taps->seen;
    }

    // If the panel was never filled, nothing below was recorded, so the test stops here.
    ASSERT_TRUE(seen.panelFilled);
    EXPECT_TRUE(seen.floorSelected);
    // Counted from before the first tap to the end of the run: exactly one also means that neither
    // the floor tap nor the spell tap gives an order.
    EXPECT_EQ(seen.orders, 1);
    // The built-in player has three charges of roots in its first slot.
    EXPECT_EQ(seen.rootsBefore, 3);
    // One cast takes one charge, so 3 becomes 2.
    EXPECT_EQ(seen.rootsAfter, 2);
    EXPECT_TRUE(seen.buttonCooling);
}

}  // namespace
}  // namespace brindlemark
