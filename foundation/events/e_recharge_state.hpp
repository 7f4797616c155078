#pragma once

namespace brindlemark {

/// Phases of a chargeable squad's charge.
enum class ERechargeState { None = 0, Start = 1, Pause = 2, Continue = 3, Finish = 4 };

}  // namespace brindlemark
