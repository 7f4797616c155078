#pragma once

#include "battle/spells/spell_base.hpp"
#include "foundation/util/game_timer_advanced.hpp"

#include <optional>
#include <vector>

namespace brindlemark {

class SquadController;

/// Chills a sector and its two neighbours: a weapon hit of the spell's damage on the enemies in the sector at its
/// start, frost and snow on the three sectors, the squad holding the sector slowed to SQUAD_TIME_SCALE, and every
/// CAST_IMPACTS_COOLDOWN seconds the spell's (damage-free) ice impact on every enemy in the three sectors. A squad
/// that leaves the sector gets its normal speed back at the next cast; a squad that walks in is slowed.
class SpellCoolness : public SpellBase {
public:
    /// Game-time seconds between two casts of the impacts.
    static constexpr float CAST_IMPACTS_COOLDOWN = 2.0f;
    /// Time scale of the squad in the cooled sector.
    static constexpr float SQUAD_TIME_SCALE = 0.4f;

    using SpellBase::SpellBase;

    void Start() override;
    void Update() override;
    void Finish() override;

    /// The sectors chilled: the target, then its neighbours.
    const std::vector<brindle::Ref<brindle::GameObject>>& Sectors() const { return _sectors; }

private:
    void castImpacts();
    void slowTheHoldingSquad();

    std::vector<brindle::Ref<brindle::GameObject>> _sectors;
    std::vector<brindle::Ref<brindle::GameObject>> _fxs;
    std::optional<GameTimerAdvanced> _castTimer;
    brindle::Ref<SquadController> _cooled;
};

}  // namespace brindlemark
