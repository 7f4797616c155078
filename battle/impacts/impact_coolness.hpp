#pragma once

#include "battle/impacts/impact_single_base.hpp"

namespace brindlemark {

/// Holds the character still and hurts it every ApplyTime seconds with a weapon hit of AdditionalValue damage
/// (armour applies).
class ImpactCoolness : public ImpactSingleBase {
public:
    using ImpactSingleBase::ImpactSingleBase;

protected:
    void start() override;
    void apply() override;
    void finish() override;
};

}  // namespace brindlemark
