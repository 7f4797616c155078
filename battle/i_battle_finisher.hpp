#pragma once

namespace brindlemark {

/// Ends the running battle from outside the battle flow (the battle panel's countdown and its leave question).
class IBattleFinisher {
public:
    virtual ~IBattleFinisher() = default;
    /// Ends the running battle as lost; nothing when no battle runs.
    virtual void StopBattle() = 0;
    /// Ends the running battle as left; nothing when no battle runs.
    virtual void LeaveBattle() = 0;
};

}  // namespace brindlemark
