#include "battle/pathfinding/game_grid.hpp"
#include "battle/pathfinding/grid_dimensions.hpp"
#include "battle/pathfinding/simple_path_finding.hpp"

#include <benchmark/benchmark.h>

#include <optional>

namespace brindlemark {
namespace {

// The battle ground at its widest: one row of ground over every column of the grid, and, for the harder case,
// a second ground row above it that the search explores in vain because it is linked to the start row.
GameGrid battleGrid(bool withDecoyRow) {
    GameGrid grid(nullptr);
    for (int x = 0; x < GridDimensions::X_MAX; ++x) grid.GetCell(x, 2)->CanWalk = true;
    if (withDecoyRow) {
        for (int x = 0; x < GridDimensions::X_MAX; ++x) grid.GetCell(x, 3)->CanWalk = true;
        for (int x = 0; x < GridDimensions::X_MAX; x += 4) grid.LinkCells(x, 2, x, 3);
    }
    return grid;
}

void BM_GridPathAcrossTheBattleGround(benchmark::State& state) {
    const GameGrid grid = battleGrid(state.range(0) != 0);
    const brindle::Vector3 from{10.0f, 104.0f, 0.0f};
    const brindle::Vector3 to{GridDimensions::X_MAX * 52.0f - 10.0f, 104.0f, 0.0f};
    for (auto _ : state) {
        std::optional<WalkingPath> path = grid.BuildPath(from, to);
        benchmark::DoNotOptimize(path);
    }
    state.SetLabel(state.range(0) ? "row with portals to a second row" : "one row");
}
BENCHMARK(BM_GridPathAcrossTheBattleGround)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GridPathToAnUnreachableGoal(benchmark::State& state) {
    GameGrid grid = battleGrid(true);
    grid.GetCell(40, 10)->CanWalk = true;  // ground that no way leads to: the whole reachable grid is searched
    for (auto _ : state) {
        std::optional<WalkingPath> path = grid.BuildPath({10.0f, 104.0f, 0.0f}, {40 * 52.0f + 10.0f, 530.0f, 0.0f});
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_GridPathToAnUnreachableGoal)->Unit(benchmark::kMicrosecond);

void BM_SimplePathAcrossTheTower(benchmark::State& state) {
    const SimplePathFinding finder;
    for (auto _ : state) {
        std::optional<WalkingPath> path = finder.BuildPath({1700.0f, 0.0f, 0.0f}, {1900.0f, 0.0f, 0.0f});
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_SimplePathAcrossTheTower)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brindlemark
