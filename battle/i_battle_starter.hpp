#pragma once

namespace brindlemark {

struct Mission;

/// Starts a mission's battle (the waves controller of the battle ground); the missions map calls it.
class IBattleStarter {
public:
    virtual ~IBattleStarter() = default;
    /// Turns the mission into waves and starts the battle, or refuses (and says why on screen).
    virtual void StartBattle(const Mission& mission) = 0;
};

}  // namespace brindlemark
