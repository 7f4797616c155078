#pragma once

#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

class BattleZoneSectorBehaviour;

/// The last enemy left or was removed from a sector.
class SectorBecomeEmptyEvent {
public:
    explicit SectorBecomeEmptyEvent(brindle::Ref<BattleZoneSectorBehaviour> sector) : Sector(std::move(sector)) {}

    brindle::Ref<BattleZoneSectorBehaviour> Sector;
};

}  // namespace brindlemark
