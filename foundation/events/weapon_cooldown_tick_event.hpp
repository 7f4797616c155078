#pragma once

#include "foundation/models/enums/e_zone_type.hpp"

namespace brindlemark {

/// A floor weapon's cooldown advanced (every frame of a cooldown).
class WeaponCooldownTickEvent {
public:
    /// A value type: every handler receives its own copy.
    static constexpr bool VALUE_TYPE = true;

    WeaponCooldownTickEvent(EZoneType zoneType, float percent) : ZoneType(zoneType), Percent(percent) {}

    EZoneType ZoneType{};
    /// Cooldown progress.
    float Percent = 0.0f;
};

}  // namespace brindlemark
