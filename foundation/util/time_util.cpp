/*
 * Turns durations into display text, rounding before the split into fields, so 59.6 seconds read
 * "01:00".
 */
#include "foundation/util/time_util.hpp"

#include "engine/core/rounding.hpp"
#include "foundation/services/localization_service.hpp"

#include <cstdio>

namespace brindlemark {

std::string TimeUtil::CooldownToString(float seconds) {
    int total = brindle::RoundToInt(seconds);
    if (total < 0) total = 0;
    const int hours = total / 3600;
    const int minutes = total % 3600 / 60;
    const int secs = total % 60;
    // The largest int gives "596523:14:07", which fits.
    char buffer[32];
    // Chosen from the rounded total: 3599.7 becomes 3600 and reads "1:00:00".
    if (hours > 0)
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", hours, minutes, secs);
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, secs);
    return buffer;
}

std::string TimeUtil::RechargeToString(float minutes, const LocalizationService& localizationService) {
    return std::to_string(brindle::RoundToInt(minutes)) + localizationService.Localize("spell-recharge-min");
}

}  // namespace brindlemark
