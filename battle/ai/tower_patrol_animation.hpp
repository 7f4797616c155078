#pragma once

namespace brindlemark {

/// Parameter of the box states: the ammunition shuttle of a weapon floor.
struct TowerPatrolAnimation {
    /// The box state id, 5 (hide) or 6 (show).
    int AnimationState = 5;
    /// Whether the figure carries a box.
    bool WithBox = false;
};

}  // namespace brindlemark
