#pragma once

#include "battle/pathfinding/game_grid_base.hpp"
#include "battle/pathfinding/i_path.hpp"
#include "battle/pathfinding/waypoint.hpp"

#include <memory>
#include <optional>

namespace brindle {
class Container;
}

namespace brindlemark {

/// The path grid of the battle ground and the town, and the path search on it (a container singleton). Read-only
/// once BuildPathInformation has run; every search allocates its own nodes. Main thread only.
class GameGrid : public GameGridBase, public IPath {
public:
    /// How a walker may go from one cell to another.
    enum class EWalkingStatus { No = 0, Step = 1, Portal = 2 };

    /// A search node: its cell, the node it was discovered from, and its score (remaining Manhattan distance to the
    /// goal in cells, times 10). Lower scores are expanded first.
    struct PathData {
        ::brindlemark::Waypoint Waypoint;
        int Parent = -1;  // index of the parent node in the search's node list, -1 for the start
        int _pathScore = 0;
    };

    using GameGridBase::GameGridBase;
    /// Container factory: reads the bound brindle::Scene (none bound: a grid with no scene, every cell closed).
    static std::unique_ptr<GameGrid> Create(brindle::Container& container);

    /// A greedy best-first search from the cell of `from` to the cell of `to`: the node of the lowest score is
    /// expanded first, the earliest discovered among equal scores; neighbours are tried right, left, then the
    /// portal links in their order. None when the goal cell is not ground, is unreachable, or either end lies
    /// outside the grid. The path's first point is the start cell, its last the goal cell; FinalPoint is `to`.
    std::optional<WalkingPath> BuildPath(brindle::Vector3 from, brindle::Vector3 to) const override;

    /// No when b is not ground; Step when a and b are neighbours on one row; Portal when a links to b; else No.
    EWalkingStatus canWalk(GridCoordinates a, GridCoordinates b) const;
};

}  // namespace brindlemark
