#pragma once

#include "engine/scene/component.hpp"

#include <string>

namespace brindlemark {

/// Sits on the main camera and names the material through which the camera's image reaches the screen. The
/// engine draws the camera's image straight to the screen, which is what a plain copy through the default
/// material gives; an empty name means that default.
class MainCameraBehaviour : public brindle::Component {
public:
    /// Resource key of the material (set in the scene); empty for the plain copy.
    std::string Material;
};

}  // namespace brindlemark
