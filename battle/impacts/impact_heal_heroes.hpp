#pragma once

#include "battle/impacts/impact_single_base.hpp"

namespace brindlemark {

/// Heals a defender once at its start by Value, spread at random by Offset (at least 1), up to its maximum health,
/// and shows "HealHeroes" on it. A defender that has died in the battle is not healed.
class ImpactHealHeroes : public ImpactSingleBase {
public:
    using ImpactSingleBase::ImpactSingleBase;

protected:
    void start() override;
};

}  // namespace brindlemark
