#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <vector>

namespace brindlemark {

class IBattleSector;

/// An enemy squad as impact target searches see it (the squad controllers implement it).
class ISquad {
public:
    virtual ~ISquad() = default;
    /// The sector the squad holds or walks to, or nullptr.
    virtual IBattleSector* GetSector() const = 0;
    /// True for a squad of support enemies.
    virtual bool IsSupport() const = 0;
    /// The scene objects of the squad's living characters, in squad order (references, not owned).
    virtual std::vector<brindle::Ref<brindle::GameObject>> GetAll() const = 0;
};

}  // namespace brindlemark
