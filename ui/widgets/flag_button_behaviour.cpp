/*
 * Drives one toggle button by swapping sprite keys. A touch does not change the look here: it goes
 * to the group on the parent object, which calls SetState back on the old and the new flag.
 */
#include "ui/widgets/flag_button_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "ui/widgets/flag_button_group_behaviour.hpp"

namespace brindlemark {

void FlagButtonBehaviour::Inject(brindle::Container& container) {
    _soundManager = container.TryResolve<SoundManager>();
}

void FlagButtonBehaviour::Awake() {
    // Fetched before the first SetState, which paints the background through it.
    _image = GetGameObject().GetComponent<brindle::Image>();
    SetState(EFlagButtonState::Untoggled);
}

void FlagButtonBehaviour::SetState(EFlagButtonState state) {
    _state = state;
    brindle::Image* background = _image.Get();
    brindle::Image* icon = Icon.Get();
    switch (state) {
        case EFlagButtonState::Untoggled:
            if (background) background->SpriteKey = Untoggled;
            if (icon) icon->SpriteKey = UntoggledIcon;
            break;
        case EFlagButtonState::Toggled:
            if (background) background->SpriteKey = Toggled;
            if (icon) icon->SpriteKey = ToggledIcon;
            break;
        // There is no icon key for this state, so the icon keeps the sprite of the state before.
        case EFlagButtonState::Disabled:
            if (background) background->SpriteKey = Disabled;
            break;
    }
}

void FlagButtonBehaviour::HandleTouch() {
    brindle::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    auto* group = parent->GetGameObject().GetComponent<FlagButtonGroupBehaviour>();
    if (!group) return;
    // Played once a group is found but before the group checks its clickability, so a bar that is
    // not clickable still sounds.
    if (_soundManager) _soundManager->SoundPlayByType("Button_4");
    group->SetActiveFlagButton(&GetGameObject());
}

}  // namespace brindlemark
