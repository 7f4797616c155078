#pragma once

#include "engine/anim/animator_controller.hpp"

namespace brindle {

/// Implemented by components that take animation events: when a state's clip passes one of its events, the
/// Animator offers the event to each enabled receiver on its object in component order, until one handles it.
/// Receivers usually answer through an AnimationEventTable of their named handlers. Called from the animator
/// system's update, after the animator has advanced; a handler may destroy or deactivate objects, play states or
/// swap the animator's controller.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    /// Handles the event and answers true when `event.function` names one of its handlers; false otherwise.
    virtual bool OnAnimationEvent(const AnimationEventDef& event) = 0;
};

}  // namespace brindle
