#pragma once

#include "battle/effects/effect_repeat_script.hpp"
#include "battle/impacts/impact_single_base.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

namespace brindlemark {

/// Roots the character: held still under the "Root" spell effect and a poison aura, hurt by Value every ApplyTime
/// seconds when Value is above 0. A repeated root re-arms the poison aura only.
class ImpactRoot : public ImpactSingleBase {
public:
    using ImpactSingleBase::ImpactSingleBase;
    void Delete() override;

protected:
    void start() override;
    void apply() override;
    void finish() override;
    void update(const ImpactModel& model) override;

private:
    brindle::Ref<brindle::GameObject> _fxRoot;
    brindle::Ref<EffectRepeatScript> _fxPosion;
};

}  // namespace brindlemark
