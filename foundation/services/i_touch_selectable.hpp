#pragma once

namespace brindlemark {

/// Marks a component whose object a tap in the world can select: floor selectors, battle sectors, spell target
/// areas and town buttons implement it. The object also needs a collider.
class ITouchSelectable {
public:
    virtual ~ITouchSelectable() = default;
};

}  // namespace brindlemark
