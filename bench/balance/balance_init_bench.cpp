// Start-up cost of the balance: parsing every level of every compact table (BalanceService::Init), and the whole
// load from the built-in resources. Target: Init within 20 ms in a release build.
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/balance/balance_service.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace brindlemark;

// The first call builds the index and later calls return the same one. Each benchmark calls this
// before its loop, so the directory scan stays out of the measured time.
const brindle::AssetIndex& assets() {
    static const brindle::AssetIndex index(std::string(BRINDLEMARK_SOURCE_DIR) + "/assets");
    return index;
}

void BM_BalanceServiceInit(benchmark::State& state) {
    brindle::Log::SetConsoleEnabled(false);
    const BalanceData data = BalanceDataReader::FromResources(brindle::TextResources(assets()));
    for (auto _ : state) {
        // Init takes its data by move, so a fresh copy and a new service are made for each
        // iteration while the clock is stopped. Moving from data itself would leave nothing to
        // parse in the second iteration.
        state.PauseTiming();
        BalanceData copy = data;
        BalanceService service;
        state.ResumeTiming();
        service.Init(std::move(copy));
        benchmark::DoNotOptimize(service.Initialized());
    }
}
BENCHMARK(BM_BalanceServiceInit)->Unit(benchmark::kMillisecond);

void BM_BalanceLoadFromResources(benchmark::State& state) {
    brindle::Log::SetConsoleEnabled(false);
    const brindle::TextResources resources(assets());
    for (auto _ : state) {
        BalanceService service;
        // Unlike the benchmark above, the tables are read again in each iteration, inside the
        // measured time.
        service.Init(BalanceDataReader::FromResources(resources));
        benchmark::DoNotOptimize(service.Initialized());
    }
}
BENCHMARK(BM_BalanceLoadFromResources)->Unit(benchmark::kMillisecond);

void BM_GetEnemyModel(benchmark::State& state) {
    brindle::Log::SetConsoleEnabled(false);
    BalanceService service;
    service.Init(BalanceDataReader::FromResources(brindle::TextResources(assets())));
    int level = 0;
    for (auto _ : state) {
        // Levels run from 1 to 20 and start over: a counter of 0 gives 1, 19 gives 20 and 20 gives
        // 1 again.
        auto enemy = service.GetEnemyModel({EEnemyRace::Human, EEnemyType::Ranged, "musketeer", level % 20 + 1});
        benchmark::DoNotOptimize(enemy);
        ++level;
    }
}
BENCHMARK(BM_GetEnemyModel);

}  // namespace
