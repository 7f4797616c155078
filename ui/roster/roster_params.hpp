#pragma once

#include "foundation/models/enums/e_zone_type.hpp"

#include <optional>

namespace brindlemark {

/// How the roster opens: as a browser (no fixed tab) or as a selector for one slot of the tower menu.
struct RosterParams {
    RosterParams(bool quickAssign, int tab, std::optional<EZoneType> zoneType)
        : QuickAssign(quickAssign), Tab(tab), ZoneType(zoneType) {}

    /// Selector mode: a tap hands the item back.
    bool QuickAssign = false;
    /// -1: no fixed tab; 0 defenders, 1 weapons, 2 spells.
    int Tab = -1;
    /// In the weapons tab, only weapons of this floor type.
    std::optional<EZoneType> ZoneType;
};

}  // namespace brindlemark
