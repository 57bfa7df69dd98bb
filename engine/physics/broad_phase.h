#pragma once
// A spatial hash of world boxes: cubic cells of a fixed size, each box listed in every cell it
// touches, so a query costs what lies near the box asked about rather than what the world holds.
// Two grids share the hash: fine cells of 4 units for the boxes of bodies, props and triggers, and
// coarse cells of 64 units for boxes too big for a few fine ones (a building, a quay); a query
// reads both. Boxes too big for a few coarse cells sit on a list of their own that every query
// reads.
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
    // Every id whose cells meet the segment from `from` to `to` (a superset of the boxes it
    // touches): the cells along it, a cell's length at a time.
    void querySegment(Vec3 from, Vec3 to, std::vector<uint32_t>& out);

private:
    struct Cells {
        int lo[3] = {0, 0, 0};
        int hi[3] = {0, 0, 0};
        int grid = 0; // fine or coarse
        bool oversize = false;
        friend bool operator==(const Cells&, const Cells&) = default;
    };
    struct Item {
        Box box;
        Cells cells;
        bool present = false;
        uint32_t oversizeSlot = 0;
    };

    static constexpr int grids = 2;
    // Where a box is listed: in the finest grid it fits a few cells of.
    static Cells cellsOf(const Box& box);
    // The cells of `box` in one grid (oversize when there are more than `limit`).
    static Cells cellsIn(const Box& box, int grid, long limit);
    // A query over more cells than there are boxes is cheaper as a pass over everything.
    long queryLimit() const { return static_cast<long>(count_); }
    std::vector<uint32_t>& bucket(int grid, int x, int y, int z);
    // The bucket of every cell of `cells` (a bucket shared by two cells comes twice).
    template <class Visit>
    void forEachBucket(const Cells& cells, Visit visit);
    void place(uint32_t id);
    void unplace(uint32_t id);
    void growIfCrowded();
    // Reports what the buckets of `cells` hold; false when they are oversize.
    bool visit(const Cells& cells, std::vector<uint32_t>& out);
    // The same for the cells of `cells` that are not also in `done` (when it is not oversize).
    bool visitNew(const Cells& cells, const Cells& done, std::vector<uint32_t>& out);
    // Starts a query: `out` emptied, the oversize boxes reported.
    void beginQuery(std::vector<uint32_t>& out);
    void report(uint32_t id, std::vector<uint32_t>& out);
    void reportAll(std::vector<uint32_t>& out);

    std::vector<Item> items_;                  // by id
    std::vector<uint32_t> seen_;               // by id: the query that last reported it
    std::vector<std::vector<uint32_t>> buckets_; // by cell hash
    std::vector<uint32_t> oversize_;
    std::size_t count_ = 0;
    std::size_t inGrid_[grids] = {0, 0}; // boxes listed in each grid: an empty one is not read
    uint32_t query_ = 0;
};

} // namespace sw
