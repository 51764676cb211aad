// Loading saves that no game writes but a file may hold: a prestige dictionary of n entries (n from
// 100,000 to 1,000,000, all but the column's 30 stages dropped by the repairs). The time should grow with
// n, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "core/GDAnts.h"

namespace {

std::string saveWithDictionary(int entries) {
    std::string keys;
    std::string values;
    for (int stage = 0; stage < entries; ++stage) {
        keys += (stage ? "," : "") + std::to_string(stage);
        values += stage ? ",1" : "1";
    }
    return R"({"GameInfo":{"_currentGameLevel":12,"_prestige_stepOfLevel":{"keys":[)" + keys + R"(],"values":[)" +
           values + "]}}}\n";
}

void BM_LoadDictionary(benchmark::State& state) {
    const std::string bytes = saveWithDictionary(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto parsed = GDAnts::Parse(bytes, false);
        if (!parsed.data) state.SkipWithError(parsed.problem.c_str());
        benchmark::DoNotOptimize(parsed.data.get());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_LoadDictionary)
    ->ArgName("entries")
    ->Arg(100'000)
    ->Arg(400'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
