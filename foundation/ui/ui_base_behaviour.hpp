#pragma once

#include "engine/scene/component.hpp"

namespace brindlemark {

/// Base of every screen and of other UI components.
class UiBaseBehaviour : public brindle::Component {
public:
    /// Set on a screen's template: the screen stops game time while it is open (see UiService).
    bool Pause = false;

protected:
    /// Called when the component is created (after injection).
    virtual void handleAwake() {}
    /// Called when it is destroyed.
    virtual void handleDestroy() {}

    void Awake() override { handleAwake(); }
    void OnDestroy() override { handleDestroy(); }
};

}  // namespace brindlemark
