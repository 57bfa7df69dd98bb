#pragma once
// How the process's heap behaves: a game keeps the memory it has grown to between scene loads
// rather than handing it back to the system at every free and faulting it in again at the next
// load. Set once, first thing in the executable (app/main.cpp) and in the benchmarks
// (benches/bench_support.h), so that they measure what the game does.
namespace sw {

// Freed memory stays with the process: the heap is never trimmed back to the system, and blocks
// up to 32 MB (a scene file's text, the loader's lists) come from the heap instead of a mapping of
// their own that is unmapped when freed. False if the allocator refused a setting.
bool keepHeapForTheRun();

} // namespace sw
