#pragma once

#include <memory>
#include <utility>

namespace brindlemark {

class EnemyWave;

/// All squads of a wave are destroyed.
class WaveDestroyedEvent {
public:
    explicit WaveDestroyedEvent(std::shared_ptr<EnemyWave> wave) : Wave(std::move(wave)) {}

    std::shared_ptr<EnemyWave> Wave;
};

}  // namespace brindlemark
