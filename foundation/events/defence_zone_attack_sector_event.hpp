/*
 * Pairs a floor with the sector it was directed at, so a handler gets both ends of the order in
 * one message.
 */
#pragma once

#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

class DefenceZoneBehaviour;
class BattleZoneSectorBehaviour;

/// The player directed a selected floor at a sector.
class DefenceZoneAttackSectorEvent {
public:
    DefenceZoneAttackSectorEvent(brindle::Ref<DefenceZoneBehaviour> defenceZone,
                                 brindle::Ref<BattleZoneSectorBehaviour> sector)
        : DefenceZone(std::move(defenceZone)), Sector(std::move(sector)) {}

    // Refs do not keep a destroyed object usable, so check before use.
    brindle::Ref<DefenceZoneBehaviour> DefenceZone;
    brindle::Ref<BattleZoneSectorBehaviour> Sector;
};

}  // namespace brindlemark
