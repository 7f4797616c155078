#pragma once

namespace brindlemark {

/// Phases of a squad impact.
enum class EImpactState { Start = 0, PrepareToFinish = 1, Finish = 2 };

}  // namespace brindlemark
