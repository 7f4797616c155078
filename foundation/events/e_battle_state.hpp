#pragma once

namespace brindlemark {

/// How a battle stands: started, or ended won, lost or left.
enum class EBattleState { Started = 0, Won = 1, Lose = 2, Leave = 3 };

}  // namespace brindlemark
