/*
 * Links a lost squad to a sector, both by Ref, so the event itself keeps neither scene object
 * alive.
 */
#pragma once

#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

class SquadController;
class BattleZoneSectorBehaviour;

/// A squad's last character died or left.
class SquadDestroyedEvent {
public:
    SquadDestroyedEvent(brindle::Ref<SquadController> squad, brindle::Ref<BattleZoneSectorBehaviour> sector)
        : Squad(std::move(squad)), Sector(std::move(sector)) {}

    // Check it is alive before use, above all after the delivery.
    brindle::Ref<SquadController> Squad;
    brindle::Ref<BattleZoneSectorBehaviour> Sector;
};

}  // namespace brindlemark
