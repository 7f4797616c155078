#pragma once

namespace brindlemark {

/// A town menu opened.
class UiMenuOpenedEvent {
public:
    explicit UiMenuOpenedEvent(bool showResourcesBar) : ShowResourcesBar(showResourcesBar) {}

    /// Whether the resources bar stays visible.
    bool ShowResourcesBar = false;
};

}  // namespace brindlemark
