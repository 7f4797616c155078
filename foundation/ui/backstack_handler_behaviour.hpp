#pragma once

#include "foundation/ui/ui_base_behaviour.hpp"

#include <any>

namespace brindlemark {

class UiService;

/// Base of every screen on the back stack (UiService). A screen reads its Parameter in handleInitialize, is
/// hidden (deactivated) while covered and shown again with show() when it comes back on top; it closes itself
/// with UiService::PopBackstack(result).
class BackstackHandlerBehaviour : public UiBaseBehaviour {
public:
    /// The screen's index on the stack (0 for the bottom screen).
    int BackstackLevel = 0;
    /// What the opener passed.
    std::any Parameter;

    /// Deactivates the screen's object.
    void Hide();
    /// Activates the screen's object, then calls show().
    void Show();
    /// Sets level and parameter and calls handleInitialize(): for components built like screens without being
    /// stacked (cards).
    void HandlePushBackstack(int level, std::any parameter);

protected:
    /// The screen builds itself from Parameter.
    virtual void handleInitialize() {}
    /// The screen is on top again.
    virtual void show() {}

private:
    friend class UiService;
};

}  // namespace brindlemark
