#pragma once

namespace brindlemark {

/// The active flag button (tab) changed.
class UiActiveFlagButtonChangedEvent {
public:
    explicit UiActiveFlagButtonChangedEvent(int index) : Index(index) {}

    int Index = 0;
};

}  // namespace brindlemark
