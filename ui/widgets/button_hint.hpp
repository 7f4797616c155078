#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"

#include <string>

namespace brindlemark {

class Hint;

/// Plays a Hint when its element is clicked (nothing without one). Locked slots and empty cards point it at the
/// explanation to show.
class ButtonHint : public brindle::Component, public brindle::IPointerClickHandler {
public:
    /// The hint to play; none: clicks do nothing.
    brindle::Ref<Hint> HintToPlay;

    /// Points at the Hint of child `index` of the scene object named "Hints" (none when there is no such object
    /// or child). The name is not used.
    void FindHintOnScene(const std::string& name, int index);

    void OnPointerClick(brindle::PointerEventData& data) override;
};

}  // namespace brindlemark
