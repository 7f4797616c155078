#pragma once

namespace brindlemark {

/// A wounded defender's estimated health now and the seconds until it is full.
struct HealingData {
    /// Health now.
    int Health = 0;
    /// Seconds until full health; HealingUtil::NEVER when the defender does not regenerate.
    int Time = 0;
};

}  // namespace brindlemark
