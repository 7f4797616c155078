#pragma once

#include "battle/pathfinding/i_path.hpp"

namespace brindlemark {

/// A straight run of cells along x, for walkers that never change rows (defenders). Never fails.
class SimplePathFinding : public IPath {
public:
    /// Points at the columns from one cell beyond the start cell, in the walking direction, up to the number of
    /// whole cells between the two x positions plus one; row 0 (walkers step along x only). Always at least two
    /// points: a single one is repeated.
    std::optional<WalkingPath> BuildPath(brindle::Vector3 from, brindle::Vector3 to) const override;
};

}  // namespace brindlemark
