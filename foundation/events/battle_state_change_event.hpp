#pragma once

#include "foundation/events/e_battle_state.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace brindlemark {

class EnemyWave;

/// A battle started (with the generated waves), or ended won, lost or left.
class BattleStateChangeEvent {
public:
    BattleStateChangeEvent(EBattleState state, std::vector<std::shared_ptr<EnemyWave>> waves)
        : State(state), Waves(std::move(waves)) {}

    EBattleState State{};
    /// The generated waves when the battle started; empty when it ended.
    std::vector<std::shared_ptr<EnemyWave>> Waves;
};

}  // namespace brindlemark
