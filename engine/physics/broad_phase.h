#pragma once
// A spatial hash of world boxes: cubic cells of a fixed size, each box listed in every cell it
// touches, so a query costs what lies near the box asked about rather than what the world holds.
// Boxes too big for a few cells sit on a list of their own that every query reads.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace sw {

struct Box {
    Vec3 lo{};
    Vec3 hi{};
};

class BroadPhase {
public:
    // Ids are small integers chosen by the caller (slots of its own table).
    void insert(uint32_t id, const Box& box);
    // Moves `id` to `box`; cheap when it stays in the same cells.
    void update(uint32_t id, const Box& box);
    void erase(uint32_t id);

    // Every id whose cells meet those of `box` (a superset of the boxes that overlap it, each
    // once, in no particular order).
    void query(const Box& box, std::vector<uint32_t>& out);
    // The same around the box `id` was last given.
    void queryAround(uint32_t id, std::vector<uint32_t>& out);

private:
    struct Cells {
        int lo[3] = {0, 0, 0};
        int hi[3] = {0, 0, 0};
        bool oversize = false;
        friend bool operator==(const Cells&, const Cells&) = default;
    };
    struct Item {
        Box box;
        Cells cells;
        bool present = false;
        uint32_t oversizeSlot = 0;
        uint32_t seen = 0; // the query that last reported it
    };

    static Cells cellsOf(const Box& box);
    std::vector<uint32_t>& bucket(int x, int y, int z);
    // The bucket of every cell of `cells` (a bucket shared by two cells comes twice).
    template <class Visit>
    void forEachBucket(const Cells& cells, Visit visit);
    void place(uint32_t id);
    void unplace(uint32_t id);
    void growIfCrowded();
    void query(const Cells& cells, std::vector<uint32_t>& out);

    std::vector<Item> items_;                  // by id
    std::vector<std::vector<uint32_t>> buckets_; // by cell hash
    std::vector<uint32_t> oversize_;
    std::size_t count_ = 0;
    uint32_t query_ = 0;
};

} // namespace sw
