#pragma once

#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

class SquadController;

/// A squad finished with its target.
class SquadFinishedTargetEvent {
public:
    explicit SquadFinishedTargetEvent(brindle::Ref<SquadController> squad) : Squad(std::move(squad)) {}

    brindle::Ref<SquadController> Squad;
};

}  // namespace brindlemark
