#pragma once

namespace brindlemark {

/// A battle ended and its result can be shown.
class UiEndBattleEvent {
public:
    UiEndBattleEvent(bool won, int id, int power, int wounded, int waves, int killed, int level)
        : Won(won), Id(id), Power(power), Wounded(wounded), Waves(waves), Killed(killed), Level(level) {}

    bool Won = false;
    /// The mission id.
    int Id = 0;
    /// Summed power of the killed enemies, 0 when left.
    int Power = 0;
    int Wounded = 0;
    /// Waves destroyed.
    int Waves = 0;
    int Killed = 0;
    /// The mission level.
    int Level = 0;
};

}  // namespace brindlemark
