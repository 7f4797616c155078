#pragma once

#include "battle/impacts/impact_base.hpp"

namespace brindlemark {

/// Heals every member of a squad by Value (its whole part) every ApplyTime seconds, up to its maximum health.
class ImpactHeal : public ImpactBase {
public:
    using ImpactBase::ImpactBase;

protected:
    void applyMember(CharacterBehaviour& member) override;
};

}  // namespace brindlemark
