/*
 * Carries just the squad; a handler that needs the reason or place must get it elsewhere.
 */
#pragma once

#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

class SquadController;

/// A squad stopped.
class SquadStoppedEvent {
public:
    explicit SquadStoppedEvent(brindle::Ref<SquadController> squad) : Squad(std::move(squad)) {}

    brindle::Ref<SquadController> Squad;
};

}  // namespace brindlemark
