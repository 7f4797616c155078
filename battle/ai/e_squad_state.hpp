#pragma once

namespace brindlemark {

/// What an enemy squad is doing as a whole.
enum class ESquadState { Idle = 0, Attack = 1, Move = 2, SpecialSkill = 3, WalkAwayAndDie = 4 };

}  // namespace brindlemark
