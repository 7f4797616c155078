#pragma once

#include "engine/scene/component.hpp"

namespace brindle {

/// Clips the element's descendants to its rectangle (the screen-aligned bounds of it), for drawing and for
/// pointer rays. The element's own graphic is drawn unless ShowMaskGraphic is off.
class Mask : public Component {
public:
    bool ShowMaskGraphic = true;
};

}  // namespace brindle
