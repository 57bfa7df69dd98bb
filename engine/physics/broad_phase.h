#pragma once
// A spatial hash of world boxes: cubic cells of a fixed size, each box listed in every cell it
// touches, so a query costs what lies near the box asked about rather than what the world holds.
// Two grids share the hash: fine cells of 4 units for the boxes of bodies, props and triggers, and
// coarse cells of 64 units for boxes too big for a few fine ones (a building, a quay); a query
// reads both. Boxes too big for a few coarse cells sit on a list of their own that every query
// reads.
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/math.h"

namespace sw {

struct Box {
    Vec3 lo{};
    Vec3 hi{};
};

class BroadPhase {
public:
    // Ids are small integers chosen by the caller (slots of its own table). Boxes inserted and
    // erased one after another (a scene arriving or going) are placed and taken out together at
    // the next query, update or walk, which answers as if each had been at once.
    void insert(uint32_t id, const Box& box);
    // Moves `id` to `box`; cheap when it stays in the same cells.
    void update(uint32_t id, const Box& box);
    void erase(uint32_t id);

    // Every id whose cells meet those of `box` (a superset of the boxes that overlap it, each
    // once, in no particular order).
    void query(const Box& box, std::vector<uint32_t>& out);
    // The same around the box `id` was last given. The answer stays readable until the next
    // query around a box or the next change.
    std::span<const uint32_t> queryAround(uint32_t id);
    // The ids along a segment, nearest cells first (below), and what they are handed to.
    class SegmentWalk;
    class SegmentVisitor;

private:
    static constexpr int grids = 2;
    struct Cells {
        int lo[3] = {0, 0, 0};
        int hi[3] = {0, 0, 0};
        uint8_t grid = 0; // fine or coarse
        bool oversize = false;
        friend bool operator==(const Cells&, const Cells&) = default;
    };
    // What a step reads and writes of a box as it moves and is asked about, in one cache line;
    // the rest lies in arrays of its own by id, read only where a query needs it.
    struct alignas(64) Item {
        Box box;
        Cells cells;
        bool present = false;
        bool listed = false; // in the buckets or on the oversize list (it may be leaving)
        uint8_t aroundKnown = 0; // by grid: around_ is of the current box
        // The kept coarse cells are the fine ones shifted: a move within the same fine cells
        // keeps them.
        bool coarseFromFine = false;
        // The last answer around the box (answerOf_) is current while answersEpoch_ is this.
        uint64_t answerEpoch = 0;
    };
    static_assert(sizeof(Item) == 64);
    // Where in answers_ the last answer around a box lies.
    struct Answer {
        uint32_t at = 0;
        uint32_t count = 0;
    };
    // The cells of a box in every grid (oversize only past any query), kept for the queries
    // around it (those of a body, asked a few times a step).
    struct Around {
        Cells cells[grids];
    };

    // Where a box is listed: in the finest grid it fits a few cells of.
    static Cells cellsOf(const Box& box);
    // Whether cellsOf(box) is `cells`, which are in the fine grid.
    static bool keepsFineCells(const Cells& cells, const Box& box);
    // The coarse cells of a box from its cells in the fine grid, as cellsIn gives them; false when
    // it is not listed there or an end lies where cells are clamped.
    static bool coarseOfFine(const Cells& fine, Cells& coarse);
    // The cells of `box` in one grid (oversize when there are more than `limit`).
    static Cells cellsIn(const Box& box, int grid, long limit);
    // queryAround's answer from the cells it reads in each grid.
    void answerAround(uint32_t id, std::vector<uint32_t>& out);
    // The cells of item `id`'s box in `grid`, as queryAround reads them; a change of them drops
    // the answer kept for the box.
    const Cells& aroundIn(uint32_t id, int grid);
    // Whether the answer kept for `id` is of the listings as they are now.
    bool answerKept(const Item& item) const { return item.answerEpoch == answersEpoch_ && answersChanges_ == changes_; }
    // Starts the answers again from empty (a change made them all stale, or they grew too many).
    void dropAnswers();
    // A query over more cells than there are boxes is cheaper as a pass over everything.
    long queryLimit() const { return static_cast<long>(count_); }
    // The first link of the bucket of a cell.
    uint32_t& bucket(int grid, int x, int y, int z);
    // Lists `id` in the bucket starting at `head` (once), or takes it out.
    void link(uint32_t& head, uint32_t id);
    void unlink(uint32_t& head, uint32_t id);
    // The bucket of every cell of `cells` (a bucket shared by two cells comes twice).
    template <class Visit>
    void forEachBucket(const Cells& cells, Visit visit);
    void place(uint32_t id);
    void unplace(uint32_t id);
    // The cells a box of `cells` is listed in (none on the oversize list).
    static std::size_t listingsOf(const Cells& cells);
    bool crowded(std::size_t listings) const;
    void growIfCrowded();
    // Lists every present box again from empty, in buckets enough for them all.
    void relist();
    // Boxes erased or inserted since the last read are taken out and placed as a batch before
    // anything reads or moves a box: every query, update and walk settles them first.
    void settle() {
        if (!leaving_.empty()) settleLeaving();
        if (!waiting_.empty()) settleWaiting();
    }
    void settleLeaving();
    void settleWaiting();
    // Reports what the buckets of `cells` hold; false when they are oversize.
    bool visit(const Cells& cells, std::vector<uint32_t>& out);
    // Starts a query: `out` emptied, the oversize boxes reported.
    void beginQuery(std::vector<uint32_t>& out);
    // A new stamp for seen_, so that every id counts as not reported yet.
    void newQuery();
    void report(uint32_t id, std::vector<uint32_t>& out) {
        if (seen_[id] == query_) return;
        seen_[id] = query_;
        out.push_back(id);
    }
    void reportAll(std::vector<uint32_t>& out);

    std::vector<Item> items_;                  // by id
    std::vector<Answer> answerOf_;             // by id
    std::vector<Around> around_;               // by id
    std::vector<uint32_t> oversizeSlot_;       // by id: its place in oversize_, when it is there
    std::vector<uint32_t> seen_;               // by id: the query that last reported it
    // The buckets, by cell hash, as chains of links in one array: a bucket costs 4 bytes and a
    // listing 8, and a query reads no block of its own per bucket.
    static constexpr uint32_t noLink = UINT32_MAX;
    struct Link {
        uint32_t id = 0;
        uint32_t next = noLink;
    };
    std::vector<uint32_t> heads_;
    std::vector<Link> links_;
    uint32_t freeLinks_ = noLink; // chained through `next`
    std::vector<uint32_t> oversize_;
    std::vector<uint32_t> leaving_; // erased, still listed: taken out at the next settle
    std::vector<uint32_t> waiting_; // inserted, not listed yet (may hold ids erased again or placed)
    std::size_t count_ = 0;
    std::size_t listings_ = 0; // cells the boxes in the grids are listed in
    std::size_t inGrid_[grids] = {0, 0}; // boxes listed in each grid: an empty one is not read
    uint32_t query_ = 0;
    uint64_t changes_ = 0; // boxes placed in or taken out of the buckets and the oversize list
    // The answers of the queries around boxes since the last change, one after another in one
    // array (a box asked about again while nothing changed gets the same answer): the bodies of a
    // step are each asked about a few times a step, and mostly nothing is listed anew meanwhile.
    std::vector<uint32_t> answers_;
    std::vector<uint32_t> answer_;  // scratch of a fresh answer
    uint64_t answersEpoch_ = 1;     // items' answers from before are stale
    uint64_t answersChanges_ = 0;   // changes_ when the answers were started
};

// The ids listed in the cells along a segment, in the order the segment reaches the cells, so a
// ray cast can stop once the nearest hit it has is nearer than the cells left. Each grid is walked
// one slab of cells at a time across the axis the segment runs furthest along; the segment is
// taken as a thin tube (a hair wider than the slab test's rounding), so every box the exact test
// says it touches is listed in a cell the walk reads. The broad phase must not change meanwhile.
class BroadPhase::SegmentWalk {
public:
    SegmentWalk(BroadPhase& phase, Vec3 from, Vec3 to);
    // Hands `visitor` each id along the segment once, as the walk meets it (the oversize boxes
    // first), and stops once no cell is left that the segment enters before the fraction
    // `visitor.nearest` of its length. A thin tube's walk is built for the visitor's own type,
    // so that a final one's test of each box is called directly.
    template <class Visitor>
    void run(Visitor& visitor);

private:
    // One grid's slabs, from the one the segment starts in. Set up in full before it is read.
    struct Lane {
        int grid;
        int slab;
        int last;
        double entry;      // fraction of the segment where the tube enters the slab
        uint32_t thinHash; // when thin: the part of the cells' hash the grid and the two other axes give
        bool thin;         // one cell across each of them
    };
    // The slabs a lane of one thin cell across may have for it to be read whole at the start: a
    // bucket costs less than merging it with the other lane slab by slab.
    static constexpr int wholeSlabs = 2;

    // A segment whose tube spans at most this many fine cells along every axis reads the cells
    // of its bounds in both grids instead of walking them.
    static constexpr int nearSpan = 2;

    // One grid's slabs of a lane one cell across: the bucket of the current slab is
    // `acrossPart ^ slabPart`, and the next slab's a stride on.
    struct ThinLane {
        uint32_t acrossPart; // the part of the cells' hash the grid and the two other axes give
        uint32_t slabPart;
        uint32_t slabStride;
        int left;            // slabs after the current one
        double face;         // where the tube leaves the current slab, along the axis from the origin
        double stride;
    };

    void begin(Vec3 from, Vec3 to);
    // Any walk but a thin tube's.
    void runAny(SegmentVisitor& visitor);
    // Takes what the buckets' reads need, with a new stamp for the ids met.
    void takeBuckets();
    // Hands `visitor` an id, or the ids of one bucket, it has not met yet.
    template <class Visitor>
    void meetOnce(uint32_t id, Visitor& visitor) {
        if (seen_[id] == query_) return;
        seen_[id] = query_;
        visitor.meet(id);
    }
    template <class Visitor>
    void meetBucket(uint32_t hash, Visitor& visitor) {
        for (uint32_t n = heads_[hash & mask_]; n != noLink; n = links_[n].next) meetOnce(links_[n].id, visitor);
    }
    // A thin tube's lanes, the fine one first, each on its own.
    template <class Visitor>
    void walkThin(Visitor& visitor);
    // One lane one cell across from its current slab: a bucket a slab, its faces and hashes a
    // step apart, the stop checked against the next slab's entry.
    template <class Visitor>
    void walkThinLane(ThinLane lane, Visitor& visitor);
    // Whether the tube of fine cells `cells` (as setUpLane takes them) is that short; its cells
    // are kept in near_ if so.
    bool nearCellsOnly(const int (&cells)[6]);
    void readNearCells(SegmentVisitor& visitor);
    // Lane `grid` from the tube's cells in it: its first and last slab, then its low and high
    // cells across the two other axes. Returns how many slabs it has.
    long setUpLane(int grid, const int (&cells)[6]);
    // Reads the lanes of a slab or two that are thin, and those of one slab, whole; true when the
    // lane at `at` went.
    bool readWholeIfShort(int at, SegmentVisitor& visitor);
    // The one lane left, slab by slab.
    void walkOneLane(Lane& lane, SegmentVisitor& visitor);
    // Whether the tube of fine cells `cells` is one cell across both other axes; its lanes are
    // set up in thinLanes_ if so.
    bool thinOnly(const int (&cells)[6]);
    // The lane of such a tube in `grid`; returns how many slabs it has.
    template <int grid>
    long setUpThinLane(const int (&cells)[6]);
    // The lane's current slab, from the fraction it enters to where it leaves by `face` (or to
    // the segment's end when read `whole`).
    void readSlab(const Lane& lane, double face, bool whole, SegmentVisitor& visitor);
    // The same for a lane wider than a cell: the cells the tube spans over the fractions it
    // spends in the slab, whose hash has `slabPart` of the slab's coordinate.
    void readWideSlab(const Lane& lane, uint32_t slabPart, double leave, SegmentVisitor& visitor);
    // Where the tube leaves the lane's current slab, and enters the next, as fractions.
    double face(const Lane& lane) const;
    double leaveAt(double face) const;
    double nextEntry(double face) const;
    // The cells the tube spans across the other axis `k` (0 or 1) between the fractions `enter`
    // and `leave`.
    void span(int k, double enter, double leave, double inverseSide, int& lo, int& hi) const;

    BroadPhase& phase_;
    // What the buckets' reads need, taken once: a visitor changes nothing of the broad phase.
    // Nothing below is read before begin or run sets it.
    const uint32_t* heads_;
    const Link* links_;
    uint32_t* seen_;
    uint32_t mask_;
    uint32_t query_;
    double origin_[3];
    double delta_[3];
    double inverseDelta_; // along the axis below, 0 for a segment of zero length
    double margin_;       // the tube's half width
    int axis_;            // the one the segment runs furthest along
    int across_[2];       // the other two
    int step_;
    Lane lanes_[grids];
    int laneCount_ = 0;
    bool everything_ = false; // a pass over every box is cheaper, or the walk cannot be trusted
    bool isNear_ = false;     // a short segment: its bounds' cells are read, not walked
    bool isThin_ = false;     // a tube one fine cell across both other axes: thinLanes_ set up
    ThinLane thinLanes_[grids];
    int thinCount_ = 0;
    int near_[6];             // then its fine cells: along the axis low and high, then as setUpLane's
};

// What a walk hands the ids it meets to: the caller's exact test of each box, which lowers
// `nearest` (the fraction of the segment where the nearest hit so far lies) as it finds hits.
class BroadPhase::SegmentVisitor {
public:
    float nearest = std::numeric_limits<float>::max();
    virtual void meet(uint32_t id) = 0;

protected:
    ~SegmentVisitor() = default;
};

template <class Visitor>
void BroadPhase::SegmentWalk::run(Visitor& visitor) {
    static_assert(std::is_base_of_v<SegmentVisitor, Visitor>);
    if (!isThin_ || everything_) return runAny(visitor);
    takeBuckets();
    for (uint32_t id : phase_.oversize_) meetOnce(id, visitor);
    walkThin(visitor);
}

// Each grid stops once its next slab starts past the nearest hit so far: every box is met in a
// slab the tube enters before it is hit, so the boxes tested include those a walk merging the
// two grids slab by slab tests, and the exact test picks the same nearest. The fine grid goes
// first, as a ray mostly stops at something small (in the robot levels, a thug) short of the
// coarse slabs further on.
template <class Visitor>
void BroadPhase::SegmentWalk::walkThin(Visitor& visitor) {
    for (int at = 0; at < thinCount_; ++at) walkThinLane(thinLanes_[at], visitor);
}

template <class Visitor>
void BroadPhase::SegmentWalk::walkThinLane(ThinLane lane, Visitor& visitor) {
    const double before = step_ * margin_;
    for (;; --lane.left) {
        meetBucket(lane.acrossPart ^ lane.slabPart, visitor);
        if (lane.left == 0 || (lane.face - before) * inverseDelta_ > static_cast<double>(visitor.nearest)) return;
        lane.face += lane.stride;
        lane.slabPart += lane.slabStride;
    }
}

} // namespace sw
