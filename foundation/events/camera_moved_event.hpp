#pragma once

#include "engine/core/vector3.hpp"

#include <utility>

namespace brindlemark {

/// The camera moved.
class CameraMovedEvent {
public:
    explicit CameraMovedEvent(brindle::Vector3 position) : Position(std::move(position)) {}

    /// The camera's new position.
    brindle::Vector3 Position;
};

}  // namespace brindlemark
