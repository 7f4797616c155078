#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "ui/widgets/e_flag_button_state.hpp"

#include <string>

namespace brindle {
class Image;
}  // namespace brindle

namespace brindlemark {

class SoundManager;

/// A toggle button of a tab bar. Its background (the object's own image) and its optional icon show one of three
/// looks; a touch (HandleTouch, bound in the template) asks the FlagButtonGroupBehaviour of the parent object to
/// make it the active flag.
class FlagButtonBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// Background sprites by state (resource keys).
    std::string Toggled;
    std::string Untoggled;
    std::string Disabled;
    /// Icon sprites (resource keys) for the toggled and untoggled looks.
    std::string ToggledIcon;
    std::string UntoggledIcon;
    /// Optional icon image.
    brindle::Ref<brindle::Image> Icon;

    void Inject(brindle::Container& container) override;

    /// Shows the look of a state; Disabled leaves the icon as it is.
    void SetState(EFlagButtonState state);
    /// The look shown now.
    EFlagButtonState State() const { return _state; }
    /// Plays the tap sound and makes this flag the group's active one; without a group nothing happens.
    void HandleTouch();

protected:
    void Awake() override;

private:
    SoundManager* _soundManager = nullptr;
    brindle::Ref<brindle::Image> _image;
    EFlagButtonState _state = EFlagButtonState::Untoggled;
};

}  // namespace brindlemark
