#pragma once

#include "engine/scene/component.hpp"

namespace brindle {

/// Settings for an element and everything below it: a shared alpha, whether its graphics take pointer rays and
/// whether its widgets react. Nested groups multiply their alphas and combine their switches.
class CanvasGroup : public Component {
public:
    /// Multiplied into every graphic below (0..1).
    float Alpha = 1;
    /// Off lets rays pass through every graphic below as if it were not there.
    bool BlocksRaycasts = true;
    /// Off makes buttons, sliders and scroll views below ignore the pointer and show their disabled look.
    bool Interactable = true;
};

}  // namespace brindle
