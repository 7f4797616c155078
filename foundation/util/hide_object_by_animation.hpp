#pragma once

#include "engine/anim/i_animation_event_receiver.hpp"
#include "engine/scene/component.hpp"

namespace brindlemark {

/// Ends an object when its vanishing animation calls the event "Hide": a pooled object goes back to its pool,
/// any other object is destroyed.
class HideObjectByAnimation : public brindle::Component, public brindle::IAnimationEventReceiver {
public:
    void Hide();

    bool OnAnimationEvent(const brindle::AnimationEventDef& event) override;
};

}  // namespace brindlemark
