/*
 * Reports a squad's arrival in a sector; the sector left behind is not carried.
 */
#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

class SquadController;

/// A squad moved into a new sector.
class SquadChangedSectorEvent {
public:
    SquadChangedSectorEvent(brindle::Ref<SquadController> squad, brindle::Ref<brindle::GameObject> newSector)
        : Squad(std::move(squad)), NewSector(std::move(newSector)) {}

    brindle::Ref<SquadController> Squad;
    // The sector's scene object, not its behaviour as in SquadDestroyedEvent.
    brindle::Ref<brindle::GameObject> NewSector;
};

}  // namespace brindlemark
