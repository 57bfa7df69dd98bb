#include "engine/heap_policy.h"

#include <climits>
#include <malloc.h>

namespace sw {

namespace {

// The largest block glibc serves from the heap rather than mapping it on its own (its limit
// for M_MMAP_THRESHOLD on 64-bit systems). Bigger ones are rare and still go back when freed.
constexpr int largestHeapBlock = 32 * 1024 * 1024;

} // namespace

bool keepHeapForTheRun() {
    // A fixed threshold also stops glibc from moving it with the blocks freed, so every load
    // sees the same policy.
    const bool mapped = mallopt(M_MMAP_THRESHOLD, largestHeapBlock) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, INT_MAX) == 1;
    return mapped && trimmed;
}

} // namespace sw
