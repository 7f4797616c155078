/*
 * Runs a demo scene headless for a fixed number of frames and checks that physics and animation
 * both took effect. A probe system copies what it finds in the scene at the end of a frame, and
 * the test compares those copies after the run returns.
 */
#include "engine/physics/simulation_systems.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_system.hpp"
#include "engine/app/application.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// The application owns the systems and destroys its scene before them; the run must go and end cleanly with
// bodies moving and animators playing, headless.
TEST(SimulationSystemsTest, AnApplicationRunsTheDemoHeadlessWithPhysicsAndAnimation) {
    Log::SetConsoleEnabled(false);
    testing::TempDir data;
    AppConfig config;
    config.Headless = true;
    config.DataDir = data.Path();
    config.AssetsDir = std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets";
    config.Frames = 50;
    config.FixedDt = 0.02f;

    struct Probe : EngineSystem {
        bool sawSystems = false;
        float goblinX = 0.0f;
        std::string walkState;
        // Each call overwrites the last, so the newest values remain after the run.
        void EndFrame(Scene& scene) override {
            sawSystems = Physics2D::Of(scene) && AnimatorSystem::Of(scene);
            if (GameObject* goblin = scene.Find("Goblin1")) {
                goblinX = goblin->GetTransform().Position().x;
                walkState =
                    goblin->GetTransform().Find("Body")->GetGameObject().GetComponent<Animator>()->CurrentStateName();
            }
        }
    };
    auto probe = std::make_unique<Probe>();
    // Taken before the move below empties probe; app then owns the object, so seen is read only
    // while app lives.
    Probe* seen = probe.get();
    {
        Application app(config);
        registerRenderTypes(app.Types());
        addSimulationSystems(app);
        app.SetSceneBuilder([](Application& a) -> std::vector<GameObject*> {
            const auto prototype = a.Templates().Load("Prefabs/Demo/SimulationDemo");
            // Without the prefab no goblin is built here, and goblinX stays 0, far outside the
            // range expected below.
            if (!prototype) return {};
            return {a.Templates().Instantiate(*prototype, a.GetScene())};
        });
        app.AddSystem(std::move(probe));
        ASSERT_EQ(app.Run(), 0);
        EXPECT_TRUE(seen->sawSystems);
        // One step is 55 * 0.02 = 1.1 units, so 49 steps end at -376.1; the tolerance admits one
        // step more or less, not two (2.2).
        EXPECT_NEAR(seen->goblinX, -430.0f + 55.0f * 0.02f * 49.0f, 2.0f);  // 55 units per second from -430
        EXPECT_EQ(seen->walkState, "Walk");
    }
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace brindle
