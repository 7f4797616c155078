#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class Image;
}  // namespace brindle

namespace brindlemark {

/// The look of a spell slot: open (glare, plus and the dark ground shown) or locked (all three hidden).
class SpellSlotBehaviour : public brindle::Component {
public:
    brindle::Ref<brindle::Image> Glare;
    brindle::Ref<brindle::Image> Plus;
    brindle::Ref<brindle::Image> Dark;

    void Enable();
    void Disable();
    bool Enabled() const { return _enabled; }

private:
    bool _enabled = true;
};

}  // namespace brindlemark
