/*
 * Carries out recognised gestures on the world, the camera and the event service. A tap is tested
 * against the UI first and the world second, and either way ends in one ObjectTouchedEvent. Drags
 * and pinches are measured from values stored at their Begin phase, so Begin must come before the
 * Update and End calls that use them. Camera changes go through ICameraControl, while screen
 * points are converted by the scene's main camera.
 */
#include "foundation/services/input_controller.hpp"

#include "engine/di/container.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/i_ui_raycaster.hpp"
#include "engine/ui/ui_raycast_hit.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/object_touched_event.hpp"
#include "foundation/events/ui_mobile_back_event.hpp"
#include "foundation/services/i_camera_control.hpp"
#include "foundation/services/i_spell_casting_state.hpp"
#include "foundation/services/i_touch_handler.hpp"
#include "foundation/services/i_touch_selectable.hpp"

namespace brindlemark {
namespace {

// Length of the ray that finds what lies under a tap, in world units.
constexpr float TOUCH_RAY_LENGTH = 1.0f;

}  // namespace

// Without a camera the pointer refers to the controller's own _noCamera, so later calls need no
// null checks, but the controller must stay at the address where it was built.
InputController::InputController(brindle::Scene& scene, EventService& eventService, ICameraControl* camera,
                                 Lookup<ISpellCastingState> spellsPanel, Lookup<brindle::IUiRaycaster> uiRaycaster)
    : _scene(scene),
      _cameraService(camera ? camera : &_noCamera),
      _eventService(eventService),
      _spellsManager(std::move(spellsPanel)),
      _uiRaycaster(std::move(uiRaycaster)) {}

std::unique_ptr<InputController> InputController::Create(brindle::Container& container) {
    // The lookups keep this pointer and resolve anew at each call, so the container must outlive
    // the controller.
    brindle::Container* c = &container;
    return std::make_unique<InputController>(
        container.Resolve<brindle::Scene>(), container.Resolve<EventService>(), container.TryResolve<ICameraControl>(),
        [c] { return c->TryResolve<ISpellCastingState>(); },
        [c]() -> brindle::IUiRaycaster* {
            if (auto* raycaster = c->TryResolve<brindle::IUiRaycaster>()) return raycaster;
            return c->TryResolve<brindle::UiSystem>();
        });
}

std::optional<brindle::Vector3> InputController::worldPoint(brindle::Vector2 screen) const {
    const brindle::Camera* camera = brindle::Camera::FindMain(_scene);
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint(screen);
}

// Prefers the size the main camera has now to the size it aims at, so a pinch starts from what the
// player sees.
float InputController::cameraSize() const {
    if (const brindle::Camera* camera = brindle::Camera::FindMain(_scene)) return camera->OrthographicSize();
    return _cameraService->CurrentOrthographicSize();
}

void InputController::Touch(brindle::Vector2 point) {
    brindle::IUiRaycaster* ui = _uiRaycaster ? _uiRaycaster() : nullptr;
    if (ui && !ui->RaycastAll(point).empty()) {
        _eventService.SendMessage(ObjectTouchedEvent(nullptr, true, true));
        return;
    }

    brindle::Ref<brindle::GameObject> touched;
    const brindle::Physics2D* physics = brindle::Physics2D::Of(_scene);
    const std::optional<brindle::Vector3> world = worldPoint(point);
    if (physics && world) {
        for (const brindle::RaycastHit2D& hit :
             physics->RaycastAll({world->x, world->y}, {0.0f, 1.0f}, TOUCH_RAY_LENGTH)) {
            brindle::GameObject& object = hit.collider->GetGameObject();
            if (object.GetComponent<ITouchSelectable>()) {
                touched = &object;
                break;
            }
        }
    }
    if (touched) {
        // Handlers run before the casting state is read, so the event carries whatever state they
        // leave.
        for (ITouchHandler* handler : touched->GetComponents<ITouchHandler>()) handler->OnTouch();
    }
    const ISpellCastingState* spells = _spellsManager ? _spellsManager() : nullptr;
    _eventService.SendMessage(ObjectTouchedEvent(touched, spells && spells->Casting(), false));
}

void InputController::Move(EMovePhase phase, brindle::Vector2 start, brindle::Vector2 current) {
    if (phase == EMovePhase::Begin) {
        _beginCameraPosition = _cameraService->DesiredPosition();
        _cameraService->SetPhaseMoving(true);
        return;
    }
    if (_cameraService->EnablePtz()) {
        const std::optional<brindle::Vector3> from = worldPoint(start);
        const std::optional<brindle::Vector3> to = worldPoint(current);
        if (from && to) {
            // Both points are converted with the camera as it is now, so its own movement since
            // Begin drops out of the difference. A finger going from world x 2 to x 5 gives -3:
            // the camera's target moves 3 left of its place at Begin.
            const brindle::Vector3 shift = *from - *to;
            _cameraService->SetDesiredPosition(_beginCameraPosition + brindle::Vector3(shift.x, shift.y, 0.0f));
        }
    }
    // Runs even when panning was switched off during the drag, otherwise PhaseMoving would stay
    // set.
    if (phase == EMovePhase::End) _cameraService->SetPhaseMoving(false);
}

void InputController::Zoom(EMovePhase phase, brindle::Vector2 first, brindle::Vector2 second) {
    const float distance = brindle::Vector2::Distance(first, second);
    if (phase == EMovePhase::Begin) {
        _startTouchMagnitude = distance;
        _startTouchZoom = cameraSize();
    }
    // Fingers on one point give no ratio; the zoom stays.
    if (distance <= 0.0f || _startTouchMagnitude <= 0.0f) return;
    // The size shrinks as the fingers spread: 100 pixels at Begin, 200 now and a start size of 8
    // give 100 / 200 * 8 = 4. On Begin itself the ratio is 1, which sets the target to the start
    // size.
    _cameraService->SetCurrentOrthographicSize(_startTouchMagnitude / distance * _startTouchZoom);
}

// Only the sign counts, one step per call: a size of 5 becomes 8 for a positive scroll of whatever
// amount, and 8 returns to 5 for a negative one.
void InputController::ZoomByMouseWheel(float scroll) {
    if (scroll > 0.0f)
        _cameraService->SetCurrentOrthographicSize(_cameraService->CurrentOrthographicSize() *
                                                   MOUSE_WHEEL_SCROLL_SPEED);
    else if (scroll < 0.0f)
        _cameraService->SetCurrentOrthographicSize(_cameraService->CurrentOrthographicSize() /
                                                   MOUSE_WHEEL_SCROLL_SPEED);
}

void InputController::BackButtonPressed() { _eventService.SendMessage(UiMobileBackEvent()); }

}  // namespace brindlemark
