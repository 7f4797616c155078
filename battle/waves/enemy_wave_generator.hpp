#pragma once

#include "battle/waves/enemy_wave.hpp"
#include "foundation/models/mission.hpp"

#include <memory>
#include <vector>

namespace brindle {
class Container;
}

namespace brindlemark {

class BalanceService;

/// Turns a mission into the waves of its battle (a container singleton), without randomness. Main thread only.
class EnemyWaveGenerator {
public:
    /// balance must outlive the generator.
    explicit EnemyWaveGenerator(const BalanceService& balance) : _balance(balance) {}
    static std::unique_ptr<EnemyWaveGenerator> Create(brindle::Container& container);

    /// One wave per wave of the mission, in order; each squad entry gives one squad (empty for a count of 0) of
    /// fresh balance records carrying the entry's power. An entry naming an enemy the balance does not know sends
    /// nobody, and entries past the last sector are left out (both with an error line).
    std::vector<std::shared_ptr<EnemyWave>> GenerateFromMission(const Mission& mission) const;

private:
    const BalanceService& _balance;
};

}  // namespace brindlemark
