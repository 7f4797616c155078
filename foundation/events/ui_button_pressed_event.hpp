#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <any>
#include <string>
#include <utility>

namespace brindlemark {

/// A tagged button was pressed.
class UiButtonPressedEvent {
public:
    UiButtonPressedEvent(std::string tag, brindle::Ref<brindle::GameObject> buttonObject, std::any data)
        : Tag(std::move(tag)), Data(std::move(data)), ButtonObject(std::move(buttonObject)) {}

    /// Often a prefix, a vertical bar and an id (EventIdHelper).
    std::string Tag;
    /// Empty when none.
    std::any Data;
    brindle::Ref<brindle::GameObject> ButtonObject;
};

}  // namespace brindlemark
