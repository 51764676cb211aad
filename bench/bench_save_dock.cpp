// Saving and loading a game with a full load dock: 1,000 boxes (a busy player) and 50,000 (a casual one
// who leaves the trucks behind), on the disk with the flushes a save makes, and in memory (the text alone).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "core/GDAnts.h"
#include "engine/DataFolder.h"

namespace {

// Each benchmark builds a dock of the requested length, installs it as the process-wide data of
// GDAnts and only then enters its timed loop, so building the game is not measured. The disk pair
// first redirects the engine's data folder to a temporary one for as long as the benchmark runs.
// The memory pair works on the save text alone, so the gap between the pairs is the cost of the
// files.
GDContainer gameWithDock(int boxes) {
    GDContainer data;
    for (int stage = 0; stage < 30; ++stage) data.GameInfo.OpenNextStage();
    data.GameInfo.SetCurrentMoney(123456789.25);
    for (int box = 0; box < boxes; ++box) {
        // Box 100 goes to stage 10 with 1234.5 * 4 + 0.1 = 4938.1; the small term gives the values
        // fractions of differing length to write and parse.
        data.GameInfo.BoxInfoForFactory.emplace_back(box % 30, 1234.5 * (box % 97 + 1) + box * 0.001);
    }
    return data;
}

class DiskFolder {
public:
    // The process id keeps concurrent runs apart.
    DiskFolder() : _path(std::filesystem::temp_directory_path() / ("tw-bench-save-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
        engine::DataFolder::Override(_path);
    }
    ~DiskFolder() {
        engine::DataFolder::ClearOverride();
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }

private:
    std::filesystem::path _path;
};

void BM_SaveOnDisk(benchmark::State& state) {
    const DiskFolder folder;
    GDAnts::SetData(gameWithDock(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        if (!GDAnts::Save()) state.SkipWithError("the save failed");
    }
}

void BM_LoadOnDisk(benchmark::State& state) {
    const DiskFolder folder;
    GDAnts::SetData(gameWithDock(static_cast<int>(state.range(0))));
    // Written once, untimed, so that each iteration reads the same file.
    GDAnts::Save();
    for (auto _ : state) {
        GDAnts::Load();
        benchmark::DoNotOptimize(GDAnts::Data().GameInfo.BoxInfoForFactory.size());
    }
}

void BM_SaveInMemory(benchmark::State& state) {
    GDAnts::SetData(gameWithDock(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(GDAnts::Text());
}

void BM_LoadInMemory(benchmark::State& state) {
    GDAnts::SetData(gameWithDock(static_cast<int>(state.range(0))));
    const std::string bytes = GDAnts::Text();
    for (auto _ : state) {
        const auto parsed = GDAnts::Parse(bytes, false);
        if (!parsed.data) state.SkipWithError(parsed.problem.c_str());
        benchmark::DoNotOptimize(parsed.data.get());
    }
}

// The empty dock shows what a save costs before any box is added.
BENCHMARK(BM_SaveOnDisk)->ArgName("boxes")->Arg(0)->Arg(1'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOnDisk)->ArgName("boxes")->Arg(0)->Arg(1'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInMemory)->ArgName("boxes")->Arg(1'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadInMemory)->ArgName("boxes")->Arg(1'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

}  // namespace
