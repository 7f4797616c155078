#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <vector>

namespace brindlemark {

/// A tower floor with defenders, as searchers and bullets see it (the floor component implements it).
class IDefenceZone {
public:
    virtual ~IDefenceZone() = default;
    /// The character objects of the floor's defenders that still exist, in slot order.
    virtual std::vector<brindle::Ref<brindle::GameObject>> GetAttachedCharacters() const = 0;
};

}  // namespace brindlemark
