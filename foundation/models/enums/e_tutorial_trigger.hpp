/*
 * Declares the game moments that can set off a tutorial stage, together with the table of their
 * text names. The enumeration supplies the numbers and the EnumInfo specialisation supplies the
 * names, so a change to one has to be carried into the other.
 */
#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Game moments that a tutorial stage may wait for. The numbers are fixed: they appear in saved and received JSON.
enum class ETutorialTrigger {
    // Being 0, this is also what a value-initialised trigger holds.
    None = 0,
    BeforeBattle = 1,
    StartWave = 2,
    EnemiesCame = 3,
    Town = 4,
    BeforeMissionsMap = 5,
    MissionsMap = 6,
    MissionInfo = 7,
    TowerMenu = 8,
    CampMenuDefenderTab = 9,
    CampMenuWeaponTab = 10,
    CampMenuMagicTab = 11,
    RosterMenu = 12,
    RosterMenuDefenderTab = 13,
    RosterMenuWeaponTab = 14,
    RosterMenuMagicTab = 15,
    TowerUpgrade = 16,
    WeaponUpgrade = 17,
    WeaponInfo = 18,
    SpellInfo = 19,
    DefenderInfo = 20,
    ShopStopWaitingBuyingItem = 21,
    // The table below repeats this exact spelling as text. The JSON reader accepts member names as
    // well as numbers, so a renamed row no longer matches data that holds the old name.
    UpgratedTower = 22,
    UpgratedWeapon = 23,
    Quests = 24
};

// The numbers run from 0 to 24, which gives 25 rows. Add a new member with the next free number,
// give it a row here and raise the array size, because the size is not worked out from the list.
template <>
struct EnumInfo<ETutorialTrigger> {
    static constexpr std::array<EnumEntry<ETutorialTrigger>, 25> Entries{{
        {"None", ETutorialTrigger::None},
        {"BeforeBattle", ETutorialTrigger::BeforeBattle},
        {"StartWave", ETutorialTrigger::StartWave},
        {"EnemiesCame", ETutorialTrigger::EnemiesCame},
        {"Town", ETutorialTrigger::Town},
        {"BeforeMissionsMap", ETutorialTrigger::BeforeMissionsMap},
        {"MissionsMap", ETutorialTrigger::MissionsMap},
        {"MissionInfo", ETutorialTrigger::MissionInfo},
        {"TowerMenu", ETutorialTrigger::TowerMenu},
        {"CampMenuDefenderTab", ETutorialTrigger::CampMenuDefenderTab},
        {"CampMenuWeaponTab", ETutorialTrigger::CampMenuWeaponTab},
        {"CampMenuMagicTab", ETutorialTrigger::CampMenuMagicTab},
        {"RosterMenu", ETutorialTrigger::RosterMenu},
        {"RosterMenuDefenderTab", ETutorialTrigger::RosterMenuDefenderTab},
        {"RosterMenuWeaponTab", ETutorialTrigger::RosterMenuWeaponTab},
        {"RosterMenuMagicTab", ETutorialTrigger::RosterMenuMagicTab},
        {"TowerUpgrade", ETutorialTrigger::TowerUpgrade},
        {"WeaponUpgrade", ETutorialTrigger::WeaponUpgrade},
        {"WeaponInfo", ETutorialTrigger::WeaponInfo},
        {"SpellInfo", ETutorialTrigger::SpellInfo},
        {"DefenderInfo", ETutorialTrigger::DefenderInfo},
        {"ShopStopWaitingBuyingItem", ETutorialTrigger::ShopStopWaitingBuyingItem},
        {"UpgratedTower", ETutorialTrigger::UpgratedTower},
        {"UpgratedWeapon", ETutorialTrigger::UpgratedWeapon},
        {"Quests", ETutorialTrigger::Quests},
    }};
};

}  // namespace brindlemark
