#pragma once

#include "battle/pathfinding/grid_bounds.hpp"
#include "engine/scene/component.hpp"

namespace brindlemark {

/// The base of every zone component (the battle zone, the tower floors): the zone's rectangle of path-grid cells,
/// taken from the world bounds of the object's own box collider when the component is created. World units.
class ZoneBaseBehaviour : public brindle::Component {
public:
    /// Cells from the collider's top-left to its bottom-right corner ((0, 0) to (0, 0) without a collider on the
    /// grid, with an error line).
    const brindlemark::GridBounds& GridBounds() const { return _gridBounds; }

protected:
    void Awake() override { createBounds(); }
    /// Computes the bounds again (also for zones whose collider was set up after creation).
    virtual void createBounds();

private:
    brindlemark::GridBounds _gridBounds{{0, 0}, {0, 0}};
};

}  // namespace brindlemark
