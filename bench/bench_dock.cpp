// A save and a load of the game with every stage open at its top level and a long load dock, on the disk
// with its flushes: the 1,000-box dock of a busy player and the 50,000 boxes a casual player's dock
// reaches. For scale, what the disk alone takes for a data file's write: a one-byte file written,
// flushed, renamed into place and its folder flushed, which no save can go below.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "core/GDAnts.h"
#include "engine/DataFolder.h"

namespace {

class DockedGame {
public:
    explicit DockedGame(int boxes) {
        bench::FreshSaveWithStagesAtTop(30);
        auto& info = GDAnts::Data().GameInfo;
        for (int box = 0; box < boxes; ++box) info.BoxInfoForFactory.push_back({box % 30, 1000.0 * box});
    }
    ~DockedGame() { GDAnts::SetData(GDContainer{}); }
    DockedGame(const DockedGame&) = delete;
    DockedGame& operator=(const DockedGame&) = delete;

private:
    bench::DataFolder _folder;
};

void BM_DockSave(benchmark::State& state) {
    const DockedGame game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!GDAnts::Save()) state.SkipWithError("the save could not be written");
    }
}

void BM_DockLoad(benchmark::State& state) {
    const DockedGame game(static_cast<int>(state.range(0)));
    if (!GDAnts::Save()) state.SkipWithError("the save could not be written");
    for (auto _ : state) GDAnts::Load();
}

void BM_DockFlushes(benchmark::State& state) {
    const bench::DataFolder folder;
    const auto file = engine::DataFolder::Path() / "flushed";
    for (auto _ : state) {
        if (!engine::DataFolder::WriteTextAtomic(file, "\n")) state.SkipWithError("the file could not be written");
    }
}

BENCHMARK(BM_DockFlushes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DockSave)->ArgName("boxes")->Arg(1000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DockLoad)->ArgName("boxes")->Arg(1000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
