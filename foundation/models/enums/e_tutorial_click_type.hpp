#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// What a tutorial stage waits for the player to tap. The numbers are fixed: they appear in saved and received JSON.
enum class ETutorialClickType {
    None = 0,
    Button = 1,
    Background = 2,
    Sprite = 3,
    TowerFloor = 4,
    AllTowerFloors = 5,
    BattleSector = 6,
    AllBattleSectors = 7
};

template <>
struct EnumInfo<ETutorialClickType> {
    static constexpr std::array<EnumEntry<ETutorialClickType>, 8> Entries{{
        {"None", ETutorialClickType::None},
        {"Button", ETutorialClickType::Button},
        {"Background", ETutorialClickType::Background},
        {"Sprite", ETutorialClickType::Sprite},
        {"TowerFloor", ETutorialClickType::TowerFloor},
        {"AllTowerFloors", ETutorialClickType::AllTowerFloors},
        {"BattleSector", ETutorialClickType::BattleSector},
        {"AllBattleSectors", ETutorialClickType::AllBattleSectors},
    }};
};

}  // namespace brindlemark
