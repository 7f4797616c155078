#pragma once

namespace brindlemark {

/// Whether the tutorial is showing (the back key is ignored then). The tutorial service implements it and is
/// registered with this interface.
class ITutorialState {
public:
    virtual ~ITutorialState() = default;
    /// The tutorial is on screen.
    virtual bool IsShowing() const = 0;
};

}  // namespace brindlemark
