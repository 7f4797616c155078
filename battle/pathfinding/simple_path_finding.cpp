/*
 * Counts the whole cells between two x positions and lists that many columns plus one, stepping
 * away from the start column without checking the ground.
 */
#include "battle/pathfinding/simple_path_finding.hpp"

#include "battle/pathfinding/grid_dimensions.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brindlemark {

namespace {

// Keeps the truncations below defined for any input; no walk on the grid comes near it.
constexpr float MAX_CELLS = 100000.0f;

}  // namespace

std::optional<WalkingPath> SimplePathFinding::BuildPath(brindle::Vector3 from, brindle::Vector3 to) const {
    constexpr float size = GridDimensions::X_SIZE;
    float distance = std::abs(to.x - from.x);
    // An infinite or NaN distance counts as zero, which yields the repeated single point.
    if (!std::isfinite(distance)) distance = 0.0f;
    const float cells = std::min((distance - std::fmod(distance, size)) / size, MAX_CELLS);
    const int n = static_cast<int>(cells);
    const int direction = to.x < from.x ? -1 : 1;
    const float startColumn = std::floor(from.x / size);
    const int s = std::isfinite(startColumn) ? static_cast<int>(std::clamp(startColumn, -MAX_CELLS, MAX_CELLS)) : 0;

    std::vector<Waypoint> points;
    points.reserve(static_cast<size_t>(n) + 2);
    // From x = 60 to 200, 140 units hold n = 2 whole cells and s = 1, giving columns 2, 3 and 4.
    for (int k = 1; k <= n + 1; ++k) points.push_back(Waypoint{{s + k * direction, 0}, false});
    if (n == 0) points.push_back(points.front());
    return WalkingPath(std::move(points), to);
}

}  // namespace brindlemark
