#pragma once

#include "foundation/util/healing_data.hpp"

#include <chrono>
#include <limits>

namespace brindlemark {

/// The healing arithmetic of wounded defenders.
class HealingUtil {
public:
    /// HealingData::Time of a wounded defender that does not regenerate.
    static constexpr int NEVER = std::numeric_limits<int>::max();

    /// Estimated health now of a defender that had baseHealth at lastUpdate and regains regeneration health per
    /// minute, capped at maxHealth; and the seconds still needed to reach maxHealth, from the unrounded estimate.
    /// Both rounded to whole numbers, halves to even. A regeneration of 0 or less means no progress (Time is NEVER
    /// while below the maximum); a lastUpdate in the future counts as now.
    static HealingData CalcHealingData(std::chrono::system_clock::time_point lastUpdate, int regeneration,
                                       int baseHealth, int maxHealth);
    /// As above, at the given moment instead of the local clock's now.
    static HealingData CalcHealingData(std::chrono::system_clock::time_point lastUpdate, int regeneration,
                                       int baseHealth, int maxHealth, std::chrono::system_clock::time_point now);
};

}  // namespace brindlemark
