#pragma once

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"
#include "ui/ui_types.hpp"

#include <string>
#include <vector>

namespace brindlemark::testing {

/// A canvas with the interface system and a container holding the bus: widgets made in code are injected when
/// they come to life, and pointer input is fed in screen pixels (y upwards, as element positions are).
class UiScene {
public:
    UiScene() : ui(scene) {
        ui.SetScreenSize(1920, 1080);
        registerUiMethods(ui.Methods());
        container.BindInstance(scene);
        container.BindInstance(events);
        container.BindInstance(ui);
        container.BindInstance(ui.Events());
        container.BindInstance(ui.Methods());
        container.Build();
        scene.SetComponentInjector([this](brindle::Component& c) { container.InjectComponent(c); });
        canvas = &scene.CreateGameObject("Canvas");
        canvas->AddComponent<brindle::Canvas>();
        taps.Subscribe<UiButtonPressedEvent>([this](const UiButtonPressedEvent& e) {
            pressed.push_back(e.Tag);
            return true;
        });
    }

    /// An element under construction (components may be added, then Live() brings it to life injected) with a
    /// rectangle of that size centred at a point of its parent (the canvas's lower-left corner for the canvas).
    brindle::GameObject& Element(const std::string& name, brindle::Vector2 at, brindle::Vector2 size,
                                 brindle::GameObject* parent = nullptr) {
        brindle::GameObject& go = scene.CreateUnderConstruction(name, parent ? parent : canvas);
        auto& rect = go.AddComponent<brindle::RectTransform>();
        rect.SizeDelta = size;
        if (!parent) rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.SetAnchoredPosition(at);
        go.AddComponent<brindle::Image>();
        return go;
    }
    void Live(brindle::GameObject& root) { scene.BringToLife(root); }

    void Press(float x, float y) { ui.Events().Process({brindle::PointerInput::Phase::Down, 0, x, 1080 - y}); }
    void Move(float x, float y) { ui.Events().Process({brindle::PointerInput::Phase::Move, 0, x, 1080 - y}); }
    void Release(float x, float y) { ui.Events().Process({brindle::PointerInput::Phase::Up, 0, x, 1080 - y}); }
    void Tap(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    /// One frame of dt seconds with a fresh layout.
    void Frame(float dt = 0.02f) {
        scene.Tick(dt);
        ui.UpdateLayout();
    }

    brindle::Scene scene;
    brindle::UiSystem ui;
    EventService events;
    brindle::Container container;
    brindle::GameObject* canvas = nullptr;
    SubscriptionHolder taps{events};
    /// Tags of every UiButtonPressedEvent published without key, in order.
    std::vector<std::string> pressed;
};

}  // namespace brindlemark::testing
