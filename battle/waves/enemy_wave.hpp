#pragma once

#include "battle/waves/squad_model.hpp"

#include <vector>

namespace brindlemark {

/// One wave of a battle: its squads in the order of the mission's squad entries (entry k starts in sector k).
class EnemyWave {
public:
    std::vector<SquadModel> Squads;
};

}  // namespace brindlemark
