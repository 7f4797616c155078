#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

/// The active tab changed (declared; not sent).
class UiActiveTabChangedEvent {
public:
    UiActiveTabChangedEvent(int index, brindle::Ref<brindle::GameObject> tabObject)
        : Index(index), TabObject(std::move(tabObject)) {}

    int Index = 0;
    brindle::Ref<brindle::GameObject> TabObject;
};

}  // namespace brindlemark
