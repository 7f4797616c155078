#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/models/impact_model.hpp"

#include <utility>

namespace brindlemark {

class SquadController;

/// A squad cast an impact (declared; not sent).
class CastImpactEvent {
public:
    CastImpactEvent(brindle::Ref<SquadController> caster, ImpactModel impact)
        : Caster(std::move(caster)), Impact(std::move(impact)) {}

    brindle::Ref<SquadController> Caster;
    ImpactModel Impact;
};

}  // namespace brindlemark
