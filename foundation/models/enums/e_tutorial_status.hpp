/*
 * Declares the progress codes of the tutorial and a table that pairs each code with its text name.
 */
#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Tutorial progress reported on the bus. The numbers are fixed: they appear in saved and received JSON.
enum class ETutorialStatus {
    None = 0,
    Start = 1,
    NextStage = 2,
    SpellsPanel = 3,
    PauseButton = 4,
    OpenWeaponTab = 5,
    DamageOnDefenders = 6,
    Break = 7,
    ShowTownButton = 8,
    HideTownButton = 9,
    Finish = 10
};

// The numbers run from 0 to 10 without a gap, which gives the 11 rows below. A new member needs
// its own row and a larger array size, since more rows than the size do not compile.
template <>
struct EnumInfo<ETutorialStatus> {
    static constexpr std::array<EnumEntry<ETutorialStatus>, 11> Entries{{
        {"None", ETutorialStatus::None},
        {"Start", ETutorialStatus::Start},
        {"NextStage", ETutorialStatus::NextStage},
        {"SpellsPanel", ETutorialStatus::SpellsPanel},
        {"PauseButton", ETutorialStatus::PauseButton},
        {"OpenWeaponTab", ETutorialStatus::OpenWeaponTab},
        {"DamageOnDefenders", ETutorialStatus::DamageOnDefenders},
        {"Break", ETutorialStatus::Break},
        {"ShowTownButton", ETutorialStatus::ShowTownButton},
        {"HideTownButton", ETutorialStatus::HideTownButton},
        {"Finish", ETutorialStatus::Finish},
    }};
};

}  // namespace brindlemark
