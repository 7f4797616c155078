/*
 * Reads touches, wheel and back key at each Tick and turns raw touch phases into the taps, drags
 * and pinches that InputController carries out. State kept between ticks decides what a touch
 * means: _isMoved tells a drag from a tap, _singleTouchHappened marks a drag still owed its End,
 * and _pinching marks a two-finger gesture. A tick without touches clears all three.
 */
#include "foundation/services/input_service.hpp"

#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "foundation/services/i_tutorial_state.hpp"
#include "foundation/services/input_controller.hpp"

#include <utility>

namespace brindlemark {
namespace {

brindle::Vector2 positionOf(const brindle::Touch& touch) { return {touch.X, touch.Y}; }

}  // namespace

InputService::InputService(InputController& controller, const brindle::Input& input,
                           std::function<bool()> tutorialShowing)
    : _inputController(controller), _input(input), _tutorialService(std::move(tutorialShowing)) {}

std::unique_ptr<InputService> InputService::Create(brindle::Container& container) {
    brindle::Container* c = &container;
    return std::make_unique<InputService>(container.Resolve<InputController>(), container.Resolve<brindle::Input>(),
                                          [c] {
                                              // Resolved at each query, so a tutorial registered
                                              // later is still found; with none bound the back key
                                              // works.
                                              const ITutorialState* tutorial = c->TryResolve<ITutorialState>();
                                              return tutorial && tutorial->IsShowing();
                                          });
}

void InputService::Tick() {
    const int count = _input.TouchCount();
    if (count == 1) {
        processSingleTouch(_input.GetTouch(0));
    } else if (count == 0) {
        // Ends a drag whose finger vanished without an Ended phase, at its last known position.
        // After a normal Ended the flag is already false, so End is not sent twice.
        if (_singleTouchHappened) _inputController.Move(EMovePhase::End, _startTouchPosition, _lastFirstTouchPosition);
        _isMoved = false;
        _singleTouchHappened = false;
        _pinching = false;
    } else {
        processPinch(_input.GetTouch(0), _input.GetTouch(1));
    }

    _inputController.ZoomByMouseWheel(_input.ScrollDelta());

    if (_input.BackKeyDown() && !(_tutorialService && _tutorialService())) _inputController.BackButtonPressed();
}

void InputService::processSingleTouch(const brindle::Touch& touch) {
    const brindle::Vector2 position = positionOf(touch);
    if (_pinching) {
        // The finger left after a pinch drags from where it is now; continuing from where it first went down
        // would throw the camera by everything the pinch moved it.
        _pinching = false;
        _startTouchPosition = position;
        _isMoved = true;
        _singleTouchHappened = true;
        _inputController.Move(EMovePhase::Begin, position, position);
    }
    switch (touch.Phase) {
        case brindle::TouchPhase::Began:
            _startTouchPosition = position;
            break;
        case brindle::TouchPhase::Moved:
            if (_isMoved) {
                _inputController.Move(EMovePhase::Update, _startTouchPosition, position);
            } else if (brindle::Vector2::Distance(position, _startTouchPosition) > TOUCH_DISTANCE_THRESHOLD) {
                _isMoved = true;
                _singleTouchHappened = true;
                // Begin waits for the threshold but leaves the start point where the finger went
                // down, so the next Update also pans the distance covered until then.
                _inputController.Move(EMovePhase::Begin, _startTouchPosition, position);
            }
            break;
        case brindle::TouchPhase::Ended:
            // A touch not marked as moved is a tap. After a pinch the mark is set, so lifting the
            // last finger ends a drag and selects nothing.
            if (_isMoved)
                _inputController.Move(EMovePhase::End, _startTouchPosition, position);
            else
                _inputController.Touch(position);
            _isMoved = false;
            _singleTouchHappened = false;
            break;
        case brindle::TouchPhase::Stationary:
        case brindle::TouchPhase::Cancelled:
            break;
    }
    _lastFirstTouchPosition = position;
}

void InputService::processPinch(const brindle::Touch& first, const brindle::Touch& second) {
    const brindle::Vector2 a = positionOf(first);
    const brindle::Vector2 b = positionOf(second);
    const bool starting = !_pinching;
    if (starting) {
        _pinching = true;
        // Closes the running drag first, so that PhaseMoving does not stay set during the pinch.
        if (_singleTouchHappened) {
            _inputController.Move(EMovePhase::End, _startTouchPosition, _lastFirstTouchPosition);
            _singleTouchHappened = false;
        }
    }
    // A finger that lands during a pinch restarts the measurement, or its distance would be
    // compared with the old pair's and the zoom would jump.
    if (starting || first.Phase == brindle::TouchPhase::Began || second.Phase == brindle::TouchPhase::Began)
        _inputController.Zoom(EMovePhase::Begin, a, b);
    const brindle::Vector2 moveA = brindle::Vector2(first.DeltaX, first.DeltaY).Normalized();
    const brindle::Vector2 moveB = brindle::Vector2(second.DeltaX, second.DeltaY).Normalized();
    // A negative dot product means opposing directions: (1, 0) and (-1, 0) give -1 and zoom, while
    // (1, 0) twice gives 1, a shared slide that leaves the zoom alone.
    if (brindle::Vector2::Dot(moveA, moveB) < 0.0f) _inputController.Zoom(EMovePhase::Update, a, b);
    _isMoved = true;
}

}  // namespace brindlemark
