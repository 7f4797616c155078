#pragma once

#include "battle/effects/effect_repeat_script.hpp"
#include "battle/impacts/impact_single_base.hpp"
#include "engine/scene/ref.hpp"

namespace brindlemark {

/// Freezes the character: held still, animations and weapon stopped, half damage taken, under an ice effect. A
/// repeated trap re-arms the effect only (the impact keeps its own time).
class ImpactIceTrap : public ImpactSingleBase {
public:
    using ImpactSingleBase::ImpactSingleBase;

protected:
    void start() override;
    void finish() override;
    void update(const ImpactModel& model) override;

private:
    brindle::Ref<EffectRepeatScript> _snowFX;
};

}  // namespace brindlemark
