#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

namespace brindlemark {

/// Hands out one living victim of a place at a time (made by TargetSearcherFactory).
class ITargetSearcher {
public:
    virtual ~ITargetSearcher() = default;
    /// A victim drawn at random, or an empty handle when the place has none left.
    virtual brindle::Ref<brindle::GameObject> FindNextTarget() = 0;
};

}  // namespace brindlemark
