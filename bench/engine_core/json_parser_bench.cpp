#include "engine/core/json_parser.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace brindle {
namespace {

// One object with N keys in the order kept: the time per key stays flat as N grows (no search per inserted key).
void BM_JsonParserOrderedObjectKeys(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"key" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += "\"last\": 0}";
    for (auto _ : state) {
        JsonFault fault;
        auto json = JsonParser::ParseOrdered(text, fault);
        benchmark::DoNotOptimize(json);
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_JsonParserOrderedObjectKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brindle
