#pragma once

#include "engine/core/vector2.hpp"
#include "engine/core/vector3.hpp"
#include "foundation/services/e_move_phase.hpp"
#include "foundation/services/null_camera_control.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace brindle {
class Container;
class IUiRaycaster;
class Scene;
}  // namespace brindle

namespace brindlemark {

class EventService;
class ICameraControl;
class ISpellCastingState;

/// Turns what InputService recognised into game actions (a container singleton): a tap into ObjectTouchedEvent
/// (and OnTouch on the tapped object), a drag into camera panning, a pinch or the wheel into camera zoom and the
/// back key into UiMobileBackEvent. Points are screen pixels (origin top-left, y downwards). Main thread only.
class InputController {
public:
    /// Wheel zoom factor per notch.
    static constexpr float MOUSE_WHEEL_SCROLL_SPEED = 1.6f;
    /// Looks up a collaborator that may come and go (scene components registered late); may give nullptr.
    template <class T>
    using Lookup = std::function<T*()>;

    /// scene and eventService must outlive the controller; camera nullptr: a NullCameraControl of its own.
    InputController(brindle::Scene& scene, EventService& eventService, ICameraControl* camera,
                    Lookup<ISpellCastingState> spellsPanel = {}, Lookup<brindle::IUiRaycaster> uiRaycaster = {});
    /// Container factory: Scene and EventService; ICameraControl when bound; the spells panel
    /// (ISpellCastingState) and the UI ray caster (brindle::IUiRaycaster or brindle::UiSystem) looked up when
    /// needed.
    static std::unique_ptr<InputController> Create(brindle::Container& container);

    /// A tap. Over any UI element: ObjectTouchedEvent(none, true, true). Otherwise the first collider at the
    /// world point (a ray of length 1 upwards) whose object carries an ITouchSelectable is touched: every
    /// ITouchHandler of that object gets OnTouch; then ObjectTouchedEvent(that object or none, the spells
    /// panel's casting state, false).
    void Touch(brindle::Vector2 point);
    /// A one-finger drag: pans the camera so that the world follows the finger (while pan and zoom are enabled).
    void Move(EMovePhase phase, brindle::Vector2 start, brindle::Vector2 current);
    /// A pinch: zoom = finger distance at Begin / distance now x the camera size at Begin.
    void Zoom(EMovePhase phase, brindle::Vector2 first, brindle::Vector2 second);
    /// Positive notches multiply the zoom size by MOUSE_WHEEL_SCROLL_SPEED, negative divide it, 0 does nothing.
    void ZoomByMouseWheel(float scroll);
    /// Sends UiMobileBackEvent.
    void BackButtonPressed();

private:
    std::optional<brindle::Vector3> worldPoint(brindle::Vector2 screen) const;
    float cameraSize() const;

    brindle::Scene& _scene;
    NullCameraControl _noCamera;
    ICameraControl* _cameraService;
    EventService& _eventService;
    Lookup<ISpellCastingState> _spellsManager;
    Lookup<brindle::IUiRaycaster> _uiRaycaster;
    float _startTouchZoom = 0.0f;
    float _startTouchMagnitude = 0.0f;
    brindle::Vector3 _beginCameraPosition;
};

}  // namespace brindlemark
