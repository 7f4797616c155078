/*
 * Extrapolates health linearly from the last known value and derives the remaining time from the
 * same estimate. The shorter overload only supplies the system clock's now.
 */
#include "foundation/util/healing_util.hpp"

#include "engine/core/rounding.hpp"

#include <algorithm>

namespace brindlemark {

HealingData HealingUtil::CalcHealingData(std::chrono::system_clock::time_point lastUpdate, int regeneration,
                                         int baseHealth, int maxHealth) {
    return CalcHealingData(lastUpdate, regeneration, baseHealth, maxHealth, std::chrono::system_clock::now());
}

HealingData HealingUtil::CalcHealingData(std::chrono::system_clock::time_point lastUpdate, int regeneration,
                                         int baseHealth, int maxHealth, std::chrono::system_clock::time_point now) {
    const double seconds = std::max(0.0, std::chrono::duration<double>(now - lastUpdate).count());
    const double rate = regeneration > 0 ? regeneration : 0.0;
    const double health = std::min(rate * seconds / 60.0 + baseHealth, static_cast<double>(maxHealth));
    HealingData data;
    data.Health = brindle::RoundToInt(static_cast<float>(health));
    // The full check comes first, so a defender at maximum gets 0 even without regeneration, and
    // the division is reached only with a positive rate. Base 50, regeneration 30, maximum 100
    // after 60 seconds: health 80, time 20 * 60 / 30 = 40.
    if (health >= maxHealth)
        data.Time = 0;
    else if (rate <= 0.0)
        data.Time = NEVER;
    else
        data.Time = brindle::RoundToInt(static_cast<float>((maxHealth - health) * 60.0 / rate));
    return data;
}

}  // namespace brindlemark
