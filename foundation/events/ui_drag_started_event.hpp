/*
 * Announces a drag by handing its handlers a scene reference to the dragged object, moved in on
 * construction.
 */
#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

/// A drag started.
class UiDragStartedEvent {
public:
    explicit UiDragStartedEvent(brindle::Ref<brindle::GameObject> draggedObject)
        : DraggedObject(std::move(draggedObject)) {}

    brindle::Ref<brindle::GameObject> DraggedObject;
};

}  // namespace brindlemark
