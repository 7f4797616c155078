#pragma once

namespace brindlemark {

/// A component told when a tap in the world selects its object (every such component of the object is told).
class ITouchHandler {
public:
    virtual ~ITouchHandler() = default;
    virtual void OnTouch() = 0;
};

}  // namespace brindlemark
