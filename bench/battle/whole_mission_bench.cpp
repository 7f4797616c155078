// A whole mission simulated headless at a fixed step of 0.02 s: the game in process on the built-in backend, the
// autobattle giving the floors their orders, from the start-up to the battle's end, without drawing. Reports the
// simulated seconds of the battle per second of wall time; the target is at least 200 (a ten-minute battle in 3 s).
// A second figure leaves out the start-up (loading the game scene and its art, the same for any mission): each
// iteration also times a run of the same mission that stops after its first frame, and that time is taken off.
#include "tests/support/mission_run.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr float STEP = 0.02f;

void BM_WholeMission(benchmark::State& state) {
    const int mission = static_cast<int>(state.range(0));
    double simulated = 0.0, wall = 0.0, startup = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto before = std::chrono::steady_clock::now();
        brindlemark::testing::PlayMission(mission, 7, 1, STEP);
        startup += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const auto result = brindlemark::testing::PlayMission(mission, 7, 10 * 60 * 50, STEP);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result) {
            state.SkipWithError("the battle did not end");
            return;
        }
        simulated += result->Frames * STEP;
    }
    state.counters["simulated_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["after_startup_s_per_wall_s"] = wall > startup ? simulated / (wall - startup) : 0.0;
}
BENCHMARK(BM_WholeMission)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
