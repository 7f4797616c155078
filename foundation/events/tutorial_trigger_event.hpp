#pragma once

#include "foundation/models/enums/e_tutorial_trigger.hpp"

namespace brindlemark {

/// The player reached a point a tutorial stage may wait for.
class TutorialTriggerEvent {
public:
    explicit TutorialTriggerEvent(ETutorialTrigger trigger) : Trigger(trigger) {}

    ETutorialTrigger Trigger{};
};

}  // namespace brindlemark
