#include "battle/pathfinding/game_grid.hpp"

#include "battle/pathfinding/grid_dimensions.hpp"
#include "battle/pathfinding/grid_helper.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"

#include <cstdlib>
#include <queue>
#include <vector>

namespace brindlemark {

std::unique_ptr<GameGrid> GameGrid::Create(brindle::Container& container) {
    return std::make_unique<GameGrid>(container.TryResolve<brindle::Scene>());
}

GameGrid::EWalkingStatus GameGrid::canWalk(GridCoordinates a, GridCoordinates b) const {
    const CellAccessiblityInfo* to = GetCell(b);
    if (!to || !to->CanWalk) return EWalkingStatus::No;
    if (a.Y == b.Y && std::abs(a.X - b.X) == 1) return EWalkingStatus::Step;
    const CellAccessiblityInfo* from = GetCell(a);
    if (from && from->IsLinkedTo(b)) return EWalkingStatus::Portal;
    return EWalkingStatus::No;
}

std::optional<WalkingPath> GameGrid::BuildPath(brindle::Vector3 from, brindle::Vector3 to) const {
    const std::optional<GridCoordinates> start = GridHelper::ToGrid(from);
    const std::optional<GridCoordinates> goal = GridHelper::ToGrid(to);
    if (!start || !goal || !GetCell(*start)) return std::nullopt;
    const CellAccessiblityInfo* goalCell = GetCell(*goal);
    if (!goalCell || !goalCell->CanWalk) return std::nullopt;

    // Every node ever discovered, in discovery order; a cell is discovered at most once, so "already in the open
    // or closed list" is one flag per cell. The open list is a heap ordered by score, then discovery order, which
    // picks exactly the node that a scan of an insertion-ordered list for the lowest score would pick.
    std::vector<PathData> nodes;
    nodes.reserve(64);
    std::vector<bool> discovered(_plainGrid.size(), false);
    struct Open {
        int score;
        int node;
        bool operator>(const Open& o) const { return score != o.score ? score > o.score : node > o.node; }
    };
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;

    const auto index = [](GridCoordinates c) { return static_cast<size_t>(c.Y + c.X * GridDimensions::Y_MAX); };
    nodes.push_back(PathData{Waypoint{*start, false}, -1, 0});
    discovered[index(*start)] = true;
    open.push({0, 0});

    int reached = -1;
    while (!open.empty()) {
        const int current = open.top().node;
        open.pop();
        const GridCoordinates here = nodes[static_cast<size_t>(current)].Waypoint.Coordinates;
        if (here == *goal) {
            reached = current;
            break;
        }
        const auto consider = [&](GridCoordinates candidate) {
            if (candidate.X < 0 || candidate.Y < 0 || candidate.Y >= GridDimensions::Y_MAX ||
                candidate.X >= GridDimensions::X_MAX)
                return;
            const EWalkingStatus status = canWalk(here, candidate);
            if (status == EWalkingStatus::No || discovered[index(candidate)]) return;
            discovered[index(candidate)] = true;
            const int score = (std::abs(candidate.X - goal->X) + std::abs(candidate.Y - goal->Y)) * 10;
            nodes.push_back(PathData{Waypoint{candidate, status == EWalkingStatus::Portal}, current, score});
            open.push({score, static_cast<int>(nodes.size()) - 1});
        };
        consider({here.X + 1, here.Y});
        consider({here.X - 1, here.Y});
        // The links belong to the grid, which a search never changes.
        for (const GridCoordinates& linked : GetCell(here)->AvaliableCells) consider(linked);
    }
    if (reached < 0) return std::nullopt;

    std::vector<Waypoint> points;
    for (int n = reached; n >= 0; n = nodes[static_cast<size_t>(n)].Parent)
        points.push_back(nodes[static_cast<size_t>(n)].Waypoint);
    return WalkingPath(std::vector<Waypoint>(points.rbegin(), points.rend()), to);
}

}  // namespace brindlemark
