#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <vector>

namespace brindle {
class GameObject;
}  // namespace brindle

namespace brindlemark {

class EventService;

/// A tab bar: the FlagButtonBehaviour children of its object, of which one at a time is active (toggled, animator
/// integer "IsActive" = 1). Each activation publishes UiActiveFlagButtonChangedEvent with the flag's index (its
/// place among the flag children, -1 for an object that is not one of them), also for the flag already active.
/// At its first frame it activates the start flag; when its object is shown again the active flag takes its look
/// again without a message.
class FlagButtonGroupBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    void Inject(brindle::Container& container) override;

    /// Makes the flag active (nothing while not clickable).
    void SetActiveFlagButton(brindle::GameObject* flag);
    /// Makes the flag at that index active (nothing while not clickable or for an index out of range).
    void SetActiveFlagButton(int index);
    /// The flag activated at the first frame (0 by default).
    void SetStartTab(int index) { _startTab = index; }
    /// While false, both SetActiveFlagButton calls do nothing.
    void SetClickability(bool state) { _clickability = state; }
    bool Clickability() const { return _clickability; }
    /// The active flag's object, or nullptr.
    brindle::GameObject* ActiveChild() const { return _activeChild.Get(); }
    /// The flags, in child order.
    const std::vector<brindle::Ref<brindle::GameObject>>& Flags() const { return _flagButtonAnimators; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    static void activate(brindle::GameObject& flag, bool active);

    brindle::Ref<brindle::GameObject> _activeChild;
    EventService* _eventService = nullptr;
    bool _clickability = true;
    int _startTab = 0;
    std::vector<brindle::Ref<brindle::GameObject>> _flagButtonAnimators;
};

}  // namespace brindlemark
