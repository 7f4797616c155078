#pragma once

#include "foundation/models/enemy_model.hpp"

#include <vector>

namespace brindlemark {

/// The enemies of one squad entry of a wave; each is a balance record of its own.
class SquadModel {
public:
    std::vector<EnemyModel> Enemies;
};

}  // namespace brindlemark
