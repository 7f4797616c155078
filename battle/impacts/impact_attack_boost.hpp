#pragma once

#include "battle/impacts/impact_base.hpp"

namespace brindlemark {

/// Quickens a squad's weapons: every member's weapon cooldown becomes Value while it lasts, and goes back to the
/// cooldown it had (as the last member's weapon had it) at the end.
class ImpactAttackBoost : public ImpactBase {
public:
    using ImpactBase::ImpactBase;

protected:
    void startMember(CharacterBehaviour& member) override;
    void finishMember(CharacterBehaviour& member) override;

private:
    float originValue = 0.0f;
};

}  // namespace brindlemark
