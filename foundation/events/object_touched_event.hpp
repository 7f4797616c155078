#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

/// A tap: on UI (none, true, true), or in the world (the hit object or none, the spells panel's casting
/// state, false).
class ObjectTouchedEvent {
public:
    ObjectTouchedEvent(brindle::Ref<brindle::GameObject> object, bool casting, bool uiTouched)
        : Object(std::move(object)), Casting(casting), UiTouched(uiTouched) {}

    /// The touched object, or none.
    brindle::Ref<brindle::GameObject> Object;
    bool Casting = false;
    bool UiTouched = false;
};

}  // namespace brindlemark
