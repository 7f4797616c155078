#pragma once

#include "engine/core/vector2.hpp"
#include "engine/di/i_tickable.hpp"

#include <functional>
#include <memory>

namespace brindle {
class Container;
class Input;
struct Touch;
}  // namespace brindle

namespace brindlemark {

class InputController;

/// Reads the engine's touches, wheel and keys once per frame (a ticked container singleton) and tells taps from
/// drags and pinches for InputController. Runs whatever the game clock does.
///
/// One finger: it becomes a drag once it is more than TOUCH_DISTANCE_THRESHOLD screen pixels from where it went
/// down; lifted before that, it is a tap. Two or more: the first two pinch (zoom begins when the pinch starts or
/// a finger of it goes down, and follows while the fingers move in opposite directions); a drag under way ends
/// when the pinch starts. When one finger stays after a pinch, a new drag starts from where that finger is, so
/// the camera does not jump, and lifting it is no tap. The back key (Escape) is passed on unless the tutorial
/// is showing.
class InputService : public brindle::ITickable {
public:
    /// Screen pixels a finger must move (more than) to make a drag.
    static constexpr float TOUCH_DISTANCE_THRESHOLD = 10.0f;

    /// controller and input must outlive the service; tutorialShowing may be empty (no tutorial).
    InputService(InputController& controller, const brindle::Input& input, std::function<bool()> tutorialShowing = {});
    /// Container factory: InputController, brindle::Input; ITutorialState when bound (looked up each time).
    static std::unique_ptr<InputService> Create(brindle::Container& container);

    void Tick() override;

private:
    void processSingleTouch(const brindle::Touch& touch);
    void processPinch(const brindle::Touch& first, const brindle::Touch& second);

    InputController& _inputController;
    const brindle::Input& _input;
    std::function<bool()> _tutorialService;
    bool _isMoved = false;
    bool _singleTouchHappened = false;
    bool _pinching = false;
    brindle::Vector2 _startTouchPosition;
    brindle::Vector2 _lastFirstTouchPosition;
};

}  // namespace brindlemark
