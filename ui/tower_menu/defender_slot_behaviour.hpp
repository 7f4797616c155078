#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <string>

namespace brindle {
class Image;
}  // namespace brindle

namespace brindlemark {

/// The look of a defender cell: open (plus and glare on a dark background) or locked (a light background).
class DefenderSlotBehaviour : public brindle::Component {
public:
    brindle::Ref<brindle::Image> Glare;
    brindle::Ref<brindle::Image> Plus;
    brindle::Ref<brindle::Image> Background;
    /// Background sprites (resource keys).
    std::string LightBg;
    std::string DarkBg;

    void Enable();
    void Disable();
    /// True after Enable, false after Disable.
    bool Enabled() const { return _enabled; }

private:
    bool _enabled = true;
};

}  // namespace brindlemark
