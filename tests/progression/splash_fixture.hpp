#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/loading_splash_behaviour.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/stage.hpp"

namespace brindlemark::testing {

/// The network-wait overlay as the game scene lays it out (an object that stays active, the overlay under it with
/// the arrows and the caption), over the screen stack and a game clock whose frames the test steps by hand: each
/// frame takes FRAME seconds of real time.
struct SplashHarness : AnalyticsHarness {
    static constexpr float FRAME = 0.25f;

    SplashHarness()
        : stage(std::vector<Stage::File>{}), screens(stage.Services()), ui(events, clock, screens, &stage.Camera) {
        // Should the scene inject the component itself, it finds the same services.
        stage.Container.BindInstance<ITimeService>(clock);
        stage.Container.BindInstance(ui);
        brindle::GameObject& root = stage.Scene.CreateGameObject("LoadingSplash");
        root.AddComponent<brindle::RectTransform>();
        brindle::GameObject& overlay = stage.Scene.CreateGameObject("Overlay", &root);
        overlay.AddComponent<brindle::RectTransform>();
        overlay.AddComponent<brindle::Image>();
        overlay.SetActive(false);
        brindle::GameObject& arrows = stage.Scene.CreateGameObject("Arrows", &overlay);
        arrows.AddComponent<brindle::RectTransform>();
        brindle::GameObject& caption = stage.Scene.CreateGameObject("Caption", &overlay);
        caption.AddComponent<brindle::RectTransform>();
        caption.SetActive(false);

        splash = &root.AddComponent<LoadingSplashBehaviour>();
        splash->Overlay = brindle::Ref<brindle::GameObject>(&overlay);
        splash->Arrows = brindle::Ref<brindle::Image>(&arrows.AddComponent<brindle::Image>());
        splash->Caption = brindle::Ref<brindle::Text>(&caption.AddComponent<brindle::Text>());
        splash->Inject(clock, ui, nullptr);
        clock.SetFrame(FRAME);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) stage.Scene.Tick(FRAME);
    }
    /// Frames for that many seconds of real time.
    void seconds(float s) { frames(static_cast<int>(s / FRAME + 0.5f)); }

    bool overlayShown() const { return splash->Overlay->ActiveSelf(); }
    bool captionShown() const { return splash->Caption->GetGameObject().ActiveSelf(); }

    Stage stage;
    UiFactory screens;
    UiService ui;
    LoadingSplashBehaviour* splash = nullptr;
};

}  // namespace brindlemark::testing
