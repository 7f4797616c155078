#pragma once

#include <string>

namespace brindlemark {

/// What the defender info window shows once per record: name, level, battle record and description.
struct TowerMenuDefenderInfoViewStaticContent {
    std::string Name{};
    /// Upgrade level; 0 for a shop offer.
    int Level = 0;
    int KillCount = 0;
    int BattleCount = 0;
    std::string Description{};
};

}  // namespace brindlemark
