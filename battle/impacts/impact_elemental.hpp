#pragma once

#include "battle/effects/effect_repeat_script.hpp"
#include "battle/impacts/impact_single_base.hpp"
#include "engine/scene/ref.hpp"

namespace brindlemark {

/// Damage over time by an element (fire, ice, poison) under that element's aura; ice also slows the character by
/// AdditionalValue. Every repeated hit of the same element restarts its time and adds its Value to the damage per
/// application.
class ImpactElemental : public ImpactSingleBase {
public:
    using ImpactSingleBase::ImpactSingleBase;
    void Delete() override;

protected:
    void start() override;
    void apply() override;
    void finish() override;
    void update(const ImpactModel& model) override;

private:
    void slow(float fraction);

    float _changedSpeed = 0.0f;
    brindle::Ref<EffectRepeatScript> _myEffect;
};

}  // namespace brindlemark
