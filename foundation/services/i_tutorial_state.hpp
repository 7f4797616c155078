#pragma once

namespace brindlemark {

/// Whether the tutorial is showing (the back key is ignored then). The tutorial service implements it and is
/// registered with this interface.
class ITutorialState {
public:
    virtual ~ITutorialState() = default;
    virtual bool Showing() const = 0;
};

}  // namespace brindlemark
