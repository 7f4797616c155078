#pragma once

namespace brindlemark {

/// What a defence floor is doing.
enum class EDefenceZoneState { Idle = 0, NoTarget = 1, Attack = 2 };

}  // namespace brindlemark
