// Disk syncs of the save store: what a fresh save costs a new player's first start, and what one
// acknowledged write costs. Every fdatasync and fsync the process makes is counted (the two
// functions below stand in for the C library's, so the database library's calls come here).
//   build/release/benches/save_sync_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/log.h"
#include "engine/save_store.h"

#include <benchmark/benchmark.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

namespace {
std::atomic<long> syncs{0};
} // namespace

extern "C" int fdatasync(int fd) {
    ++syncs;
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}
extern "C" int fsync(int fd) {
    ++syncs;
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {
namespace fs = std::filesystem;

fs::path scratchFolder() {
    static std::atomic<int> counter{0};
    fs::path dir = fs::temp_directory_path() /
                   ("steelwing-sync-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    return dir;
}

// A new player's first start: the store made on a file that does not exist yet, then closed.
void BM_FreshSave(benchmark::State& state) {
    sw::Log::setEcho(false);
    long atOpen = 0;
    long atClose = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = scratchFolder();
        state.ResumeTiming();
        const long before = syncs.load();
        std::optional<sw::SaveStore> store(std::in_place, dir / "save.db");
        atOpen += syncs.load() - before;
        const long beforeClose = syncs.load();
        store.reset();
        atClose += syncs.load() - beforeClose;
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["syncs_creating"] = static_cast<double>(atOpen) / runs;
    state.counters["syncs_closing"] = static_cast<double>(atClose) / runs;
}
BENCHMARK(BM_FreshSave)->Unit(benchmark::kMillisecond);

// One acknowledged write batch (a write call of the store) after another, with the store tidied
// between them as the game's frames do, across several log checkpoints: the syncs per batch on
// average and the most any one batch made, and the syncs of the checkpoints in between.
void BM_WriteBatch(benchmark::State& state) {
    sw::Log::setEcho(false);
    const fs::path dir = scratchFolder();
    long most = 0;
    long total = 0;
    long tidying = 0;
    {
        sw::SaveStore store(dir / "save.db");
        int32_t value = 0;
        for (auto _ : state) {
            const long before = syncs.load();
            store.setInt("coins", ++value);
            const long made = syncs.load() - before;
            total += made;
            most = std::max(most, made);
            const long beforeTidy = syncs.load();
            store.tidy();
            tidying += syncs.load() - beforeTidy;
        }
    }
    fs::remove_all(dir);
    state.counters["syncs_per_batch"] = static_cast<double>(total) / static_cast<double>(state.iterations());
    state.counters["most_syncs_in_a_batch"] = static_cast<double>(most);
    state.counters["syncs_between_batches"] = static_cast<double>(tidying) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WriteBatch)->Iterations(20000);

} // namespace
