#pragma once

#include "battle/impacts/impact_single_base.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

namespace brindlemark {

/// Holds the character still and shows stun stars above it ("FxStun"); a repeated stun changes nothing.
class ImpactStun : public ImpactSingleBase {
public:
    using ImpactSingleBase::ImpactSingleBase;
    void Delete() override;

protected:
    void start() override;
    void finish() override;

private:
    brindle::Ref<brindle::GameObject> _effectBehaviour;
};

}  // namespace brindlemark
