#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <string>
#include <utility>

namespace brindlemark {

/// During a tactical pause a cast was queued on a target (Active true) or a queued mark was
/// replaced, removed or applied (false).
class TacticalPauseSpellTargetEvent {
public:
    TacticalPauseSpellTargetEvent(std::string kind, brindle::Ref<brindle::GameObject> sector, bool active)
        : Kind(std::move(kind)), Sector(std::move(sector)), Active(active) {}

    /// The spell kind.
    std::string Kind;
    /// The target sector or floor.
    brindle::Ref<brindle::GameObject> Sector;
    bool Active = false;
};

}  // namespace brindlemark
