/*
 * Keeps one flag of a tab bar active. Awake collects the flags, Start picks the first active one
 * through the same call that touches use, and that call repaints the old and the new flag before
 * it sends the event, so listeners already see the new active child.
 */
#include "ui/widgets/flag_button_group_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_active_flag_button_changed_event.hpp"
#include "ui/widgets/flag_button_behaviour.hpp"

namespace brindlemark {

void FlagButtonGroupBehaviour::Inject(brindle::Container& container) {
    _eventService = container.TryResolve<EventService>();
}

void FlagButtonGroupBehaviour::Awake() {
    _flagButtonAnimators.clear();
    for (brindle::Transform* child : GetTransform().Children()) {
        // Children without a flag component take no index: flag, divider, flag gives the indexes 0
        // and 1.
        if (child->GetGameObject().GetComponent<FlagButtonBehaviour>())
            _flagButtonAnimators.emplace_back(&child->GetGameObject());
    }
}

void FlagButtonGroupBehaviour::Start() {
    // A flag chosen before the bar's first frame (the screen's own start can switch tabs, the tutorial's weapons
    // tab among them) stays chosen.
    if (_activeChild.Get()) return;
    // SetStartTab stores any number, so the range is checked here; an index outside it leaves the
    // bar without an active flag.
    if (!_flagButtonAnimators.empty() && _startTab >= 0 && _startTab < static_cast<int>(_flagButtonAnimators.size()))
        SetActiveFlagButton(_flagButtonAnimators[static_cast<size_t>(_startTab)].Get());
}

void FlagButtonGroupBehaviour::OnEnable() {
    // Deactivating the bar sends the flags' animators back to their defaults: show the active one again.
    if (brindle::GameObject* active = _activeChild.Get()) activate(*active, true);
}

void FlagButtonGroupBehaviour::SetActiveFlagButton(int index) {
    if (!_clickability || index < 0 || index >= static_cast<int>(_flagButtonAnimators.size())) return;
    SetActiveFlagButton(_flagButtonAnimators[static_cast<size_t>(index)].Get());
}

void FlagButtonGroupBehaviour::SetActiveFlagButton(brindle::GameObject* flag) {
    if (!_clickability || !flag) return;
    // The old flag is switched off first, so choosing the active flag again still ends with it
    // toggled.
    if (brindle::GameObject* previous = _activeChild.Get()) activate(*previous, false);
    _activeChild = flag;
    activate(*flag, true);
    // Stays -1 for an object outside the list collected in Awake, and the event is sent all the
    // same.
    int index = -1;
    for (size_t i = 0; i < _flagButtonAnimators.size(); ++i) {
        if (_flagButtonAnimators[i].Get() == flag) index = static_cast<int>(i);
    }
    if (_eventService) _eventService->SendMessage(UiActiveFlagButtonChangedEvent(index));
}

void FlagButtonGroupBehaviour::activate(brindle::GameObject& flag, bool active) {
    if (auto* button = flag.GetComponent<FlagButtonBehaviour>())
        button->SetState(active ? EFlagButtonState::Toggled : EFlagButtonState::Untoggled);
    if (auto* animator = flag.GetComponent<brindle::Animator>()) animator->SetInteger("IsActive", active ? 1 : 0);
}

}  // namespace brindlemark
