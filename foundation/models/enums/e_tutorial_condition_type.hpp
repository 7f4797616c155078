#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Extra tests before a tutorial stage starts. The numbers are fixed: they appear in saved and received JSON.
enum class ETutorialConditionType {
    None = 0,
    DefenderLowHealth = 1,
    BallistaAvailable = 2,
    SpellLowAmount = 3,
    RifleFloor = 4,
    HaveLevel4 = 5,
    HaveGoldForTowerUpgrade = 6
};

template <>
struct EnumInfo<ETutorialConditionType> {
    static constexpr std::array<EnumEntry<ETutorialConditionType>, 7> Entries{{
        {"None", ETutorialConditionType::None},
        {"DefenderLowHealth", ETutorialConditionType::DefenderLowHealth},
        {"BallistaAvailable", ETutorialConditionType::BallistaAvailable},
        {"SpellLowAmount", ETutorialConditionType::SpellLowAmount},
        {"RifleFloor", ETutorialConditionType::RifleFloor},
        {"HaveLevel4", ETutorialConditionType::HaveLevel4},
        {"HaveGoldForTowerUpgrade", ETutorialConditionType::HaveGoldForTowerUpgrade},
    }};
};

}  // namespace brindlemark
