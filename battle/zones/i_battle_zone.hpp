#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <vector>

namespace brindlemark {

/// The battle zone (the object tagged "BattleZone") as the searchers see it.
class IBattleZone {
public:
    virtual ~IBattleZone() = default;
    /// The sector objects; the position in the list is the sector's index.
    virtual const std::vector<brindle::Ref<brindle::GameObject>>& SectorObjects() const = 0;
};

}  // namespace brindlemark
