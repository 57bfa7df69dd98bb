#pragma once
// Shared by the engine benchmarks: a quiet runtime, and the sizes every scaling benchmark runs at
// so that growth shows as the ratio of one size's time to the smaller one's (benches/ratios.py).
// Every benchmark process runs under the game's heap policy, set before its first benchmark as
// the executable sets it first thing, so that loads are measured as the game does them.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/heap_policy.h"
#include "engine/log.h"

namespace bench {

// Set while the program starts, before main (one variable for every file that includes this).
inline const bool heapKeptForTheRun = sw::keepHeapForTheRun();

inline void quiet() { sw::Log::setEcho(false); }

// Runs a scaling benchmark at `small`, 10x and 100x `small`, reporting the cost per item.
inline void tenfoldSizes(benchmark::internal::Benchmark* b, int64_t small) {
    for (int64_t n = small; n <= small * 100; n *= 10) b->Arg(n);
}

inline void perItem(benchmark::State& state, int64_t items) {
    state.counters["items"] = static_cast<double>(items);
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(items),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

} // namespace bench
