#pragma once

#include "engine/scene/component.hpp"

namespace brindlemark {

/// Marks the world-space canvas that holds the floating damage numbers; the scene's installer binds it so that the
/// damage-numbers manager finds it.
class DamageNumbersCanvas : public brindle::Component {};

}  // namespace brindlemark
