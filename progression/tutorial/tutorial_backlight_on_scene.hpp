#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "foundation/services/i_touch_handler.hpp"
#include "foundation/services/i_touch_selectable.hpp"

namespace brindle {
class Container;
}

namespace brindlemark {

class EventService;
class UiService;

/// A tappable tutorial highlight on a scene sprite: the tutorial switches it on (its sprite renderer and box
/// collider together) and waits for a tap, which it reports as TutorialButtonEvent(Sprite, its name). A tap in
/// the world reaches it like any selectable object.
class TutorialBacklightOnScene : public brindle::Component,
                                 public brindle::IInjectable,
                                 public ITouchSelectable,
                                 public ITouchHandler {
public:
    /// The camp shop's screen.
    static constexpr const char* CAMP_SCREEN = "Shop\\Shop";

    /// Set in the scene: tapping it while it is the stage's highlight opens the camp shop.
    bool OpenCamp = false;

    /// Resolves the EventService and the UiService.
    void Inject(brindle::Container& container) override;
    /// Keeps the services (both must outlive the component).
    void Inject(EventService& eventService, UiService& uiService);

    /// Switches the sprite renderer and the box collider on.
    void Show();
    /// Switches them off.
    void Hide();
    /// Whether the renderer is on.
    bool Shown() const;
    /// Opens the camp shop (no parameter) and publishes UiMenuOpenedEvent(false), only while no screen is open.
    void OpenCampMenu();

    void OnTouch() override;

private:
    void setShown(bool shown);

    EventService* _eventService = nullptr;
    UiService* _uiService = nullptr;
};

}  // namespace brindlemark
