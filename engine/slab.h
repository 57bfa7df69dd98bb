#pragma once
// Slabs for the engine's many small, same-sized allocations (components, the frames of timed
// sequences): each size, rounded up to 16 bytes, has blocks of its own, so objects of one type
// sit next to each other in memory and a loop over them walks packed lines instead of lines
// scattered among everything else allocated. A freed slot goes on its size's free list and is
// the next one handed out. Blocks are kept for the run (reused, never returned).
//
// The engine makes and frees these on the main thread only; the slabs take no lock.
//
// Under AddressSanitizer a free slot is poisoned until it is handed out again, so a read or
// write through a pointer to a freed component or sequence frame is still reported.
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SW_SLAB_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SW_SLAB_POISON 1
#endif
#endif

#ifdef SW_SLAB_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace sw::slab {

constexpr std::size_t granule = 16;     // slot sizes are multiples of this, and aligned to it
constexpr std::size_t largest = 1024;   // bigger allocations go to the global heap
constexpr std::size_t slotsPerBlock = 64;

namespace detail {

struct FreeSlot {
    FreeSlot* next;
};

// A block starts with the link to the block made before it, so every block stays reachable
// (leak checkers see them as held, not lost).
struct BlockHeader {
    BlockHeader* previous;
    std::byte pad[granule - sizeof(BlockHeader*)];
};

struct SizeClass {
    FreeSlot* free = nullptr;
    std::byte* next = nullptr; // the next never-used slot of the newest block
    std::byte* end = nullptr;
    BlockHeader* blocks = nullptr;
};

inline constinit SizeClass classes[largest / granule]{};

inline void poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#ifdef SW_SLAB_POISON
    ASAN_POISON_MEMORY_REGION(p, bytes);
#endif
}

inline void unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#ifdef SW_SLAB_POISON
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#endif
}

inline void addBlock(SizeClass& c, std::size_t slot) {
    auto* block = static_cast<std::byte*>(::operator new(sizeof(BlockHeader) + slot * slotsPerBlock));
    auto* header = reinterpret_cast<BlockHeader*>(block);
    header->previous = c.blocks;
    c.blocks = header;
    c.next = block + sizeof(BlockHeader);
    c.end = c.next + slot * slotsPerBlock;
    poison(c.next, slot * slotsPerBlock);
}

} // namespace detail

constexpr std::size_t slotSize(std::size_t bytes) { return (bytes + granule - 1) / granule * granule; }

inline void* allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > largest) return ::operator new(bytes);
    const std::size_t slot = slotSize(bytes);
    detail::SizeClass& c = detail::classes[slot / granule - 1];
    if (detail::FreeSlot* f = c.free) {
        detail::unpoison(f, slot);
        c.free = f->next;
        return f;
    }
    if (c.next == c.end) detail::addBlock(c, slot);
    void* p = c.next;
    c.next += slot;
    detail::unpoison(p, slot);
    return p;
}

// `bytes` is the size the allocation was asked with.
inline void release(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes == 0 || bytes > largest) {
        ::operator delete(p);
        return;
    }
    const std::size_t slot = slotSize(bytes);
    detail::SizeClass& c = detail::classes[slot / granule - 1];
    auto* f = static_cast<detail::FreeSlot*>(p);
    f->next = c.free;
    c.free = f;
    detail::poison(f, slot);
}

} // namespace sw::slab
