/*
 * Switches a scene highlight on and off and turns a touch on it into a tutorial message. The touch
 * itself changes nothing here: the receiver of the message decides whether the tap counts, and
 * then calls OpenCampMenu and Hide on this component.
 */
#include "progression/tutorial/tutorial_backlight_on_scene.hpp"

#include "engine/di/container.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/events/ui_menu_opened_event.hpp"
#include "foundation/services/ui_service.hpp"

namespace brindlemark {

void TutorialBacklightOnScene::Inject(brindle::Container& container) {
    Inject(container.Resolve<EventService>(), container.Resolve<UiService>());
}

void TutorialBacklightOnScene::Inject(EventService& eventService, UiService& uiService) {
    _eventService = &eventService;
    _uiService = &uiService;
}

void TutorialBacklightOnScene::Show() { setShown(true); }

void TutorialBacklightOnScene::Hide() { setShown(false); }

// An object without a sprite renderer counts as not shown, even if its collider is on.
bool TutorialBacklightOnScene::Shown() const {
    const auto* renderer = GetGameObject().GetComponent<brindle::SpriteRenderer>();
    return renderer && renderer->Enabled();
}

void TutorialBacklightOnScene::setShown(bool shown) {
    // The two components are looked up separately, so an object that lacks one of them still has
    // the other switched.
    if (auto* renderer = GetGameObject().GetComponent<brindle::SpriteRenderer>()) renderer->SetEnabled(shown);
    if (auto* collider = GetGameObject().GetComponent<brindle::BoxCollider2D>()) collider->SetEnabled(shown);
}

void TutorialBacklightOnScene::OpenCampMenu() {
    if (!_uiService || _uiService->Level() != 0) return;
    _uiService->AddToBackstack(CAMP_SCREEN);
    if (_eventService) _eventService->SendMessage(UiMenuOpenedEvent(false));
}

void TutorialBacklightOnScene::OnTouch() {
    if (_eventService)
        _eventService->SendMessage(TutorialButtonEvent(ETutorialClickType::Sprite, GetGameObject().Name()));
}

}  // namespace brindlemark
