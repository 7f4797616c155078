#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/events/e_impact_state.hpp"
#include "foundation/models/impact_model.hpp"

#include <utility>

namespace brindlemark {

class SquadController;

/// A squad impact started, is about to end, or ended.
class ImpactStateChangeEvent {
public:
    /// A value type: every handler receives its own copy.
    static constexpr bool VALUE_TYPE = true;

    ImpactStateChangeEvent(EImpactState state, brindle::Ref<SquadController> squad, ImpactModel model)
        : State(state), Squad(std::move(squad)), Model(std::move(model)) {}

    EImpactState State{};
    brindle::Ref<SquadController> Squad;
    ImpactModel Model;
};

}  // namespace brindlemark
