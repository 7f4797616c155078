#pragma once

#include "engine/scene/component.hpp"
#include "engine/time/routine.hpp"

namespace brindlemark {

/// The icon of one running squad impact on a squad's status bar; its picture is its first child's image, and it
/// may have an animator with a "Blink" trigger.
class SquadImpactIcon : public brindle::Component {
public:
    /// Seconds the icon takes to fade out when hidden.
    static constexpr float HIDE_TIME = 0.2f;
    /// Frames after which a hidden icon is gone at the latest (also while game time is stopped).
    static constexpr int HIDE_FRAMES = 99;

    /// Makes the icon blink (its impact is about to end).
    void Blink();
    /// Fades the icon out over HIDE_TIME seconds of game time, then destroys it; at the latest on the hundredth
    /// frame.
    void Hide();

private:
    brindle::Routine fadeOut();
};

}  // namespace brindlemark
