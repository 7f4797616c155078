#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class Image;
}  // namespace brindle

namespace brindlemark {

/// The top border of a roster tab's background; turned upside down it is the bottom border.
class DefendersRosterBgTopBehaviour : public brindle::Component {
public:
    brindle::Ref<brindle::Image> Top;

    /// Turns the border by 180 degrees in the screen's plane.
    void Rotate();
};

}  // namespace brindlemark
