#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <vector>

namespace brindlemark {

class ISquad;

/// A sector of the battle zone as characters, searchers and bullets see it (the sector component implements it).
class IBattleSector {
public:
    virtual ~IBattleSector() = default;
    /// Sector index, 0 nearest the tower.
    virtual int SectorIndex() const = 0;
    /// The enemy objects standing in the sector that still exist, in order of entry.
    virtual std::vector<brindle::Ref<brindle::GameObject>> GetEnemies() const = 0;
    /// The squad holding the sector, or nullptr.
    virtual ISquad* SectorSquad() const = 0;
};

}  // namespace brindlemark
