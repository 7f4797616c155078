#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <optional>
#include <vector>

namespace brindlemark {

class IDefenceZone;

/// The tower as searchers and bullets see it (the tower controller implements it).
class ITowerFloors {
public:
    virtual ~ITowerFloors() = default;
    /// Every floor object, in the order they were built.
    virtual std::vector<brindle::Ref<brindle::GameObject>> GetAllFloors() const = 0;
    /// The floor, the one built before it and the one built after it (those that exist); none when floor is not
    /// one of the tower's.
    virtual std::optional<std::vector<IDefenceZone*>> GetSplashFloors(const IDefenceZone& floor) const = 0;
};

}  // namespace brindlemark
