#pragma once

#include <string>

namespace brindlemark {

class LocalizationService;

/// Durations for the HUD.
class TimeUtil {
public:
    /// seconds rounded to a whole number (halves to even), written "mm:ss", or "h:mm:ss" from one hour on
    /// (65 -> "01:05", 3725 -> "1:02:05"). Negative or not-a-number durations read as 0.
    static std::string CooldownToString(float seconds);
    /// minutes rounded to a whole number (halves to even) followed directly by the text of "spell-recharge-min".
    static std::string RechargeToString(float minutes, const LocalizationService& localizationService);
};

}  // namespace brindlemark
