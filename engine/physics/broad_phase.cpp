#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sw {
namespace {

constexpr float cellSizes[] = {4.0f, 64.0f};
// Dividing by a power of two and multiplying by its inverse round alike.
constexpr float inverseCellSizes[] = {1.0f / 4.0f, 1.0f / 64.0f};
// A box listed in more cells of a grid than this goes to the coarser one, or past the coarsest
// on the list every query reads.
constexpr long maxCellsPerBox = 64;
// A coarse cell is this many fine ones along each axis, and flooring a fine cell's coordinate
// divided by it floors the world coordinate divided by the coarse side: the coarse cells of the
// walk, and of a box listed in the fine grid, are the fine ones shifted.
constexpr int fineToCoarseShift = 4;
static_assert(cellSizes[1] == cellSizes[0] * (1 << fineToCoarseShift));
constexpr std::size_t minBuckets = 256;
// A cell's bucket: its coordinates and grid, each times its own odd number, put together by xor.
constexpr uint32_t axisHash[3] = {73856093u, 19349663u, 83492791u};
constexpr uint32_t gridHash = 2654435761u;

// Cell coordinate of a world coordinate (given the inverse of the cell size). Boxes are widened by
// a hair first, so that two boxes the exact test calls touching always share a cell whatever the
// rounding.
inline int cellOf(float v, float side, float inverseSize) {
    const float widened = v + side * (1e-4f + std::fabs(v) * 1e-5f);
    const float cell = std::clamp(widened * inverseSize, -1.0e8f, 1.0e8f);
    const int whole = static_cast<int>(cell); // towards zero, then down for negatives
    return static_cast<float>(whole) > cell ? whole - 1 : whole;
}

// A sum of doubles made from floats is not finite only when one of them is not.
bool finite(const Box& b) {
    return std::isfinite(static_cast<double>(b.lo.x) + static_cast<double>(b.lo.y) + static_cast<double>(b.lo.z) +
                         static_cast<double>(b.hi.x) + static_cast<double>(b.hi.y) + static_cast<double>(b.hi.z));
}

} // namespace

namespace {

// cellOf of a box's three low ends (widened down) and three high ends (widened up) in one grid,
// each high one no lower than its low one: the six at once where the machine has SSE2, with the
// same operations in the same order, so the same cells.
void endCells(const Box& box, float inverseSize, int (&lo)[3], int (&hi)[3]) {
#if defined(__SSE2__)
    auto load = [](const Vec3& v) {
        const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&v.x)));
        return _mm_movelh_ps(xy, _mm_load_ss(&v.z));
    };
    auto cells = [inverseSize](__m128 v, bool up, int (&out)[4]) {
        const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
        const __m128 hair = _mm_add_ps(_mm_set1_ps(1e-4f), _mm_mul_ps(magnitude, _mm_set1_ps(1e-5f)));
        const __m128 widened = up ? _mm_add_ps(v, hair) : _mm_sub_ps(v, hair);
        const __m128 cell = _mm_min_ps(_mm_max_ps(_mm_mul_ps(widened, _mm_set1_ps(inverseSize)), _mm_set1_ps(-1.0e8f)),
                                       _mm_set1_ps(1.0e8f));
        const __m128i whole = _mm_cvttps_epi32(cell); // towards zero, then down for negatives
        const __m128i down = _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(whole), cell));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi32(whole, down));
    };
    int low[4], high[4];
    cells(load(box.lo), false, low);
    cells(load(box.hi), true, high);
    for (int i = 0; i < 3; ++i) {
        lo[i] = low[i];
        hi[i] = std::max(low[i], high[i]);
    }
#else
    const float l[3] = {box.lo.x, box.lo.y, box.lo.z};
    const float h[3] = {box.hi.x, box.hi.y, box.hi.z};
    for (int i = 0; i < 3; ++i) {
        lo[i] = cellOf(l[i], -1.0f, inverseSize);
        hi[i] = std::max(lo[i], cellOf(h[i], 1.0f, inverseSize));
    }
#endif
}

} // namespace

// A box's cells depend on its ends alone, so a box that moved works them out again from its new
// ends: the same cells its unmoved axes had.
BroadPhase::Cells BroadPhase::cellsIn(const Box& box, int grid, long limit) {
    Cells c;
    c.grid = static_cast<uint8_t>(grid);
    if (!finite(box)) {
        c.oversize = true;
        return c;
    }
    endCells(box, inverseCellSizes[grid], c.lo, c.hi);
    long count = 1;
    for (int i = 0; i < 3; ++i) {
        count *= static_cast<long>(c.hi[i]) - c.lo[i] + 1;
        if (count > limit) {
            c.oversize = true;
            return c;
        }
    }
    return c;
}

// The coarse cells of a box listed in the fine grid in `fine`: a box's ends are widened alike in
// both grids and scaled by powers of two, which round alike, so a fine cell shifted floors the
// end divided by the coarse side, while no end was clamped. False for a box listed elsewhere.
bool BroadPhase::coarseOfFine(const Cells& fine, Cells& coarse) {
    constexpr int clamped = 100000000; // cellOf's clamp, as a cell
    if (fine.grid != 0 || fine.oversize) return false;
    coarse = Cells{};
    coarse.grid = 1;
    for (int i = 0; i < 3; ++i) {
        if (fine.lo[i] <= -clamped || fine.hi[i] >= clamped) return false;
        coarse.lo[i] = fine.lo[i] >> fineToCoarseShift;
        coarse.hi[i] = fine.hi[i] >> fineToCoarseShift;
    }
    return true;
}

BroadPhase::Cells BroadPhase::cellsOf(const Box& box) {
    Cells c;
    for (int grid = 0; grid < grids; ++grid) {
        c = cellsIn(box, grid, maxCellsPerBox);
        if (!c.oversize) return c;
    }
    return c;
}

uint32_t& BroadPhase::bucket(int grid, int x, int y, int z) {
    const auto h = (static_cast<uint32_t>(x) * axisHash[0]) ^ (static_cast<uint32_t>(y) * axisHash[1]) ^
                   (static_cast<uint32_t>(z) * axisHash[2]) ^ (static_cast<uint32_t>(grid) * gridHash);
    return heads_[h & (heads_.size() - 1)];
}

template <class Visit>
void BroadPhase::forEachBucket(const Cells& c, Visit visit) {
    for (int x = c.lo[0]; x <= c.hi[0]; ++x)
        for (int y = c.lo[1]; y <= c.hi[1]; ++y)
            for (int z = c.lo[2]; z <= c.hi[2]; ++z) visit(bucket(c.grid, x, y, z));
}

void BroadPhase::link(uint32_t& head, uint32_t id) {
    // Cells that share a bucket list a box once. A box is placed only while it is listed nowhere,
    // and its cells one after another, so a bucket two of them share has its link at the head.
    if (head != noLink && links_[head].id == id) return;
    uint32_t n = freeLinks_;
    if (n == noLink) {
        n = static_cast<uint32_t>(links_.size());
        links_.emplace_back();
    } else {
        freeLinks_ = links_[n].next;
    }
    links_[n] = {id, head};
    head = n;
}

void BroadPhase::unlink(uint32_t& head, uint32_t id) {
    for (uint32_t* at = &head; *at != noLink; at = &links_[*at].next) {
        const uint32_t n = *at;
        if (links_[n].id != id) continue;
        *at = links_[n].next;
        links_[n].next = freeLinks_;
        freeLinks_ = n;
        return;
    }
}

namespace {

long cellCount(const int lo[3], const int hi[3]) {
    return (static_cast<long>(hi[0]) - lo[0] + 1) * (static_cast<long>(hi[1]) - lo[1] + 1) *
           (static_cast<long>(hi[2]) - lo[2] + 1);
}

} // namespace

std::size_t BroadPhase::listingsOf(const Cells& cells) {
    return cells.oversize ? 0 : static_cast<std::size_t>(cellCount(cells.lo, cells.hi));
}

void BroadPhase::place(uint32_t id) {
    Item& item = items_[id];
    ++changes_;
    if (!item.cells.oversize) ++inGrid_[item.cells.grid];
    listings_ += listingsOf(item.cells);
    if (item.cells.oversize) {
        oversizeSlot_[id] = static_cast<uint32_t>(oversize_.size());
        oversize_.push_back(id);
        return;
    }
    forEachBucket(item.cells, [&](uint32_t& head) { link(head, id); });
}

void BroadPhase::unplace(uint32_t id) {
    Item& item = items_[id];
    ++changes_;
    if (!item.cells.oversize) --inGrid_[item.cells.grid];
    listings_ -= listingsOf(item.cells);
    if (item.cells.oversize) {
        const uint32_t moved = oversize_.back();
        oversize_[oversizeSlot_[id]] = moved;
        oversizeSlot_[moved] = oversizeSlot_[id];
        oversize_.pop_back();
        return;
    }
    forEachBucket(item.cells, [&](uint32_t& head) { unlink(head, id); });
}

// Twice as many buckets as cells listed, so that a query seldom meets boxes of other cells.
bool BroadPhase::crowded(std::size_t listings) const { return heads_.size() < minBuckets || listings * 2 > heads_.size(); }

void BroadPhase::growIfCrowded() {
    if (crowded(listings_)) relist();
}

void BroadPhase::relist() {
    std::size_t listings = 0;
    for (const Item& item : items_)
        if (item.present) listings += listingsOf(item.cells);
    std::size_t size = std::max(minBuckets, heads_.size());
    while (listings * 2 > size) size *= 2;
    heads_.assign(size, noLink);
    links_.clear();
    freeLinks_ = noLink;
    oversize_.clear();
    for (std::size_t& n : inGrid_) n = 0;
    listings_ = 0;
    ++changes_;
    for (uint32_t id = 0; id < items_.size(); ++id) {
        Item& item = items_[id];
        item.listed = item.present;
        if (item.present) place(id);
    }
    waiting_.clear();
}

// Boxes leaving together (a scene going) are taken out one by one while they are the fewer;
// once they are most of what is listed, the rest are listed again in one pass instead.
void BroadPhase::settleLeaving() {
    std::size_t leaving = 0;
    for (uint32_t id : leaving_) leaving += listingsOf(items_[id].cells);
    if (leaving > listings_ - leaving) {
        for (uint32_t id : leaving_) items_[id].listed = false;
        relist();
    } else {
        for (uint32_t id : leaving_) {
            unplace(id);
            items_[id].listed = false;
        }
    }
    leaving_.clear();
}

// Boxes arriving together (a scene activating) are placed in one pass, the hash grown once for
// all of them first.
void BroadPhase::settleWaiting() {
    std::size_t listings = listings_;
    for (uint32_t id : waiting_)
        if (items_[id].present && !items_[id].listed) listings += listingsOf(items_[id].cells);
    if (crowded(listings)) return relist();
    for (uint32_t id : waiting_) {
        Item& item = items_[id];
        if (!item.present || item.listed) continue;
        item.listed = true;
        place(id);
    }
    waiting_.clear();
}

void BroadPhase::insert(uint32_t id, const Box& box) {
    // An id may come back while it is still listed as it was.
    if (!leaving_.empty()) settleLeaving();
    if (id >= items_.size()) {
        items_.resize(id + 1);
        answerOf_.resize(id + 1);
        around_.resize(id + 1);
        oversizeSlot_.resize(id + 1, 0);
        seen_.resize(id + 1, 0);
    }
    Item& item = items_[id];
    if (item.present) return update(id, box);
    item.present = true;
    item.aroundKnown = 0;
    item.answerEpoch = 0;
    item.box = box;
    item.cells = cellsOf(box);
    ++count_;
    ++changes_;
    waiting_.push_back(id);
}

void BroadPhase::update(uint32_t id, const Box& box) {
    settle();
    Item& item = items_[id];
    if (item.box.lo == box.lo && item.box.hi == box.hi) return;
    item.box = box;
    // The fine grid is tried first, so a box that still fits it stays there.
    Cells cells;
    if (keepsFineCells(item.cells, box) || (cells = cellsOf(box)) == item.cells) {
        // The coarse cells kept around a box listed in the fine grid are its fine cells shifted
        // (when it has them that way): the same fine cells, the same coarse ones.
        item.aroundKnown = item.coarseFromFine ? static_cast<uint8_t>(item.aroundKnown & 2u) : 0;
        return;
    }
    item.aroundKnown = 0;
    unplace(id);
    items_[id].cells = cells;
    place(id);
    growIfCrowded();
}

// What cellsOf would give when it gives `cells` again, for the move of a box listed in the fine
// grid, the common one by far: the same ends, with no count of them.
bool BroadPhase::keepsFineCells(const Cells& cells, const Box& box) {
    if (cells.oversize || cells.grid != 0 || !finite(box)) return false;
    int lo[3], hi[3];
    endCells(box, inverseCellSizes[0], lo, hi);
    return std::equal(lo, lo + 3, cells.lo) && std::equal(hi, hi + 3, cells.hi);
}

void BroadPhase::erase(uint32_t id) {
    if (id >= items_.size() || !items_[id].present) return;
    Item& item = items_[id];
    item.present = false;
    --count_;
    ++changes_;
    // One still waiting to be placed is simply not placed.
    if (item.listed) leaving_.push_back(id);
}

void BroadPhase::query(const Box& box, std::vector<uint32_t>& out) {
    settle();
    beginQuery(out);
    for (int grid = 0; grid < grids; ++grid)
        if (inGrid_[grid] > 0 && !visit(cellsIn(box, grid, queryLimit()), out)) return reportAll(out);
}

// The box's own cells are known already in the grid it is listed in, and those in the other grids
// are kept until the box changes. A body is asked about after each push and once more for its
// contacts: while neither the cells read nor any listing changed, the answer is the one it had.
std::span<const uint32_t> BroadPhase::queryAround(uint32_t id) {
    settle();
    Item& item = items_[id];
    // The cells in the grids the box is not listed in (an empty grid is not read), mostly kept.
    for (int grid = 0; grid < grids; ++grid) {
        if (item.aroundKnown & (1u << grid)) continue;
        const bool known = !item.cells.oversize && item.cells.grid == grid;
        if (inGrid_[grid] > 0 && !known) aroundIn(id, grid);
    }
    if (!answerKept(item)) {
        answerAround(id, answer_);
        // Twice what the boxes are listed in is room enough for every box's answer.
        const std::size_t room = 2 * (listings_ + count_) + 64;
        if (answersChanges_ != changes_ || answers_.size() + answer_.size() > room) dropAnswers();
        answerOf_[id] = {static_cast<uint32_t>(answers_.size()), static_cast<uint32_t>(answer_.size())};
        item.answerEpoch = answersEpoch_;
        answers_.insert(answers_.end(), answer_.begin(), answer_.end());
    }
    const Answer& answer = answerOf_[id];
    return {answers_.data() + answer.at, answer.count};
}

void BroadPhase::dropAnswers() {
    answers_.clear();
    ++answersEpoch_;
    answersChanges_ = changes_;
}

void BroadPhase::answerAround(uint32_t id, std::vector<uint32_t>& out) {
    beginQuery(out);
    for (int grid = 0; grid < grids; ++grid) {
        if (inGrid_[grid] == 0) continue;
        const Item& item = items_[id];
        const bool known = !item.cells.oversize && item.cells.grid == grid;
        const Cells& cells = known ? item.cells : around_[id].cells[grid];
        if (!known && !cells.oversize && cellCount(cells.lo, cells.hi) > queryLimit()) return reportAll(out);
        if (!visit(cells, out)) return reportAll(out);
    }
}

const BroadPhase::Cells& BroadPhase::aroundIn(uint32_t id, int grid) {
    Item& item = items_[id];
    const auto bit = static_cast<uint8_t>(1u << grid);
    if (!(item.aroundKnown & bit)) {
        // Past this many cells a query is a pass over everything anyway (and the count stays
        // far from overflowing).
        constexpr long beyondAnyQuery = 1L << 32;
        Around& around = around_[id];
        Cells cells;
        const bool fromFine = grid == 1 && coarseOfFine(item.cells, cells);
        if (!fromFine) cells = cellsIn(item.box, grid, beyondAnyQuery);
        if (grid == 1) item.coarseFromFine = fromFine;
        if (!(cells == around.cells[grid])) item.answerEpoch = 0;
        around.cells[grid] = cells;
        item.aroundKnown = static_cast<uint8_t>(item.aroundKnown | bit);
    }
    return around_[id].cells[grid];
}

void BroadPhase::newQuery() {
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        query_ = 1;
    }
}

void BroadPhase::beginQuery(std::vector<uint32_t>& out) {
    out.clear();
    newQuery();
    for (uint32_t id : oversize_) report(id, out);
}

void BroadPhase::reportAll(std::vector<uint32_t>& out) {
    for (uint32_t id = 0; id < items_.size(); ++id)
        if (items_[id].present) report(id, out);
}

bool BroadPhase::visit(const Cells& c, std::vector<uint32_t>& out) {
    if (c.oversize) return false;
    forEachBucket(c, [&](uint32_t head) {
        for (uint32_t n = head; n != noLink; n = links_[n].next) report(links_[n].id, out);
    });
    return true;
}

// --- The walk along a segment --------------------------------------------------------------

namespace {

// Walks stay this far inside the range of cells a box can be listed in (cellOf clamps there).
constexpr double walkableCells = 1.0e8 - 4.0;
// The two axes after each, in turn.
constexpr int otherAxes[3][2] = {{1, 2}, {2, 0}, {0, 1}};

// The cell of a coordinate of the walk (within the walkable range).
int walkCell(double v, double inverseSide) {
    const double cell = v * inverseSide;
    const int whole = static_cast<int>(cell);
    return static_cast<double>(whole) > cell ? whole - 1 : whole;
}

// walkCell of six coordinates, two at a time where the machine has SSE2.
void walkCells(const double (&v)[6], double inverseSide, int (&cells)[6]) {
#if defined(__SSE2__)
    const __m128d scale = _mm_set1_pd(inverseSide);
    for (int i = 0; i < 6; i += 2) {
        const __m128d cell = _mm_mul_pd(_mm_loadu_pd(v + i), scale);
        const __m128i whole = _mm_cvttpd_epi32(cell); // towards zero, in the low two lanes
        // All ones where that went up (below zero): the low halves of the two masks, added.
        const __m128i up = _mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(whole), cell));
        const __m128i down = _mm_add_epi32(whole, _mm_shuffle_epi32(up, _MM_SHUFFLE(3, 3, 2, 0)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cells + i), down);
    }
#else
    for (int i = 0; i < 6; ++i) cells[i] = walkCell(v[i], inverseSide);
#endif
}

} // namespace

BroadPhase::SegmentWalk::SegmentWalk(BroadPhase& phase, Vec3 from, Vec3 to) : phase_(phase) { begin(from, to); }

// The tube's cells are worked out once in the fine grid, within whose range every walk stays (a
// segment out past it tests every box instead), and shifted for the coarse one.
void BroadPhase::SegmentWalk::begin(Vec3 from, Vec3 to) {
    phase_.settle();
    // A sum of floats is not finite when one of them is not, or when they are far out past
    // where the cells are walked anyway.
    if (!std::isfinite(from.x + from.y + from.z + to.x + to.y + to.z)) {
        everything_ = true;
        return;
    }
    const double a[3] = {from.x, from.y, from.z};
    const double b[3] = {to.x, to.y, to.z};
    const float largest = std::max(std::max(std::max(std::fabs(from.x), std::fabs(to.x)), std::max(std::fabs(from.y), std::fabs(to.y))),
                                   std::max(std::fabs(from.z), std::fabs(to.z)));
    for (int i = 0; i < 3; ++i) {
        origin_[i] = a[i];
        delta_[i] = b[i] - a[i];
    }
    axis_ = std::fabs(delta_[1]) > std::fabs(delta_[0]) ? 1 : 0;
    if (std::fabs(delta_[2]) > std::fabs(delta_[axis_])) axis_ = 2;
    across_[0] = otherAxes[axis_][0];
    across_[1] = otherAxes[axis_][1];
    // The slab test rounds at about 1e-7 of the coordinates; the boxes are listed a hair wider
    // still (cellOf), and the tube is as wide again.
    margin_ = 1e-4 + 1e-5 * static_cast<double>(largest);
    const double inverseFine = static_cast<double>(inverseCellSizes[0]);
    if ((static_cast<double>(largest) + margin_) * inverseFine > walkableCells) {
        everything_ = true;
        return;
    }
    const double d = delta_[axis_];
    inverseDelta_ = d == 0.0 ? 0.0 : 1.0 / d;
    step_ = d < 0.0 ? -1 : 1;
    // Where the tube starts and ends along the axis, and what it spans across the other two.
    const int u = across_[0], v = across_[1];
    const double reach = step_ * margin_;
    const double ends[6] = {a[axis_] - reach, b[axis_] + reach, std::min(a[u], b[u]) - margin_,
                            std::min(a[v], b[v]) - margin_, std::max(a[u], b[u]) + margin_,
                            std::max(a[v], b[v]) + margin_};
    int cells[6];
    walkCells(ends, inverseFine, cells);
    if (nearCellsOnly(cells) || thinOnly(cells)) return;
    const std::size_t* inGrid = phase_.inGrid_;
    long slabs = 0;
    if (inGrid[0] > 0) slabs += setUpLane(0, cells);
    if (inGrid[1] > 0) {
        for (int& cell : cells) cell >>= fineToCoarseShift;
        slabs += setUpLane(1, cells);
    }
    // Each slab costs about as much as testing a box.
    if (slabs > phase_.queryLimit()) everything_ = true;
}

// A short segment's tube (a point, or a hop of a cell or so) lies within a few fine cells along
// every axis: they are read as they are, in no order, with no lanes set up. The boxes met are
// those the walk would read whole, and each is tested exactly, so the nearest is the same.
inline bool BroadPhase::SegmentWalk::nearCellsOnly(const int (&cells)[6]) {
    if (std::abs(cells[1] - cells[0]) >= nearSpan || cells[4] - cells[2] >= nearSpan || cells[5] - cells[3] >= nearSpan)
        return false;
    isNear_ = true;
    near_[0] = std::min(cells[0], cells[1]);
    near_[1] = std::max(cells[0], cells[1]);
    for (int i = 2; i < 6; ++i) near_[i] = cells[i];
    return true;
}

void BroadPhase::SegmentWalk::readNearCells(SegmentVisitor& visitor) {
    const std::size_t* inGrid = phase_.inGrid_;
    const uint32_t hashS = axisHash[axis_], hashU = axisHash[across_[0]], hashV = axisHash[across_[1]];
    for (int grid = 0; grid < grids; ++grid) {
        if (inGrid[grid] == 0) continue;
        const int shift = grid == 0 ? 0 : fineToCoarseShift;
        const uint32_t gridPart = static_cast<uint32_t>(grid) * gridHash;
        for (int s = near_[0] >> shift; s <= near_[1] >> shift; ++s) {
            const uint32_t sPart = gridPart ^ (static_cast<uint32_t>(s) * hashS);
            for (int u = near_[2] >> shift; u <= near_[4] >> shift; ++u) {
                const uint32_t suPart = sPart ^ (static_cast<uint32_t>(u) * hashU);
                for (int v = near_[3] >> shift; v <= near_[5] >> shift; ++v)
                    meetBucket(suPart ^ (static_cast<uint32_t>(v) * hashV), visitor);
            }
        }
    }
}

// A tube one fine cell across both other axes (an aim line, a ray along an axis) is one coarse
// cell across too, as a coarse cell holds whole fine ones: each grid's slab is then one bucket,
// and no lanes are set up.
inline bool BroadPhase::SegmentWalk::thinOnly(const int (&cells)[6]) {
    if (cells[2] != cells[4] || cells[3] != cells[5]) return false;
    isThin_ = true;
    const std::size_t* inGrid = phase_.inGrid_;
    long slabs = 0;
    if (inGrid[0] > 0) slabs += setUpThinLane<0>(cells); // an empty grid is not read
    if (inGrid[1] > 0) slabs += setUpThinLane<1>(cells);
    // Each slab costs about as much as testing a box.
    if (slabs > phase_.queryLimit()) everything_ = true;
    return true;
}

template <int grid>
inline long BroadPhase::SegmentWalk::setUpThinLane(const int (&cells)[6]) {
    constexpr int shift = grid == 0 ? 0 : fineToCoarseShift;
    constexpr double side = static_cast<double>(cellSizes[grid]);
    const uint32_t hashS = axisHash[axis_];
    const int first = cells[0] >> shift, last = cells[1] >> shift;
    ThinLane& lane = thinLanes_[thinCount_++];
    lane.acrossPart = (static_cast<uint32_t>(grid) * gridHash) ^ (static_cast<uint32_t>(cells[2] >> shift) * axisHash[across_[0]]) ^
                      (static_cast<uint32_t>(cells[3] >> shift) * axisHash[across_[1]]);
    lane.slabPart = static_cast<uint32_t>(first) * hashS;
    lane.slabStride = static_cast<uint32_t>(step_) * hashS;
    lane.left = std::abs(last - first);
    lane.face = (first + (step_ > 0 ? 1 : 0)) * side - origin_[axis_]; // the face it leaves the slab by
    lane.stride = step_ * side;
    return lane.left + 1;
}

inline long BroadPhase::SegmentWalk::setUpLane(int grid, const int (&cells)[6]) {
    Lane& lane = lanes_[laneCount_++];
    lane.grid = grid;
    lane.slab = cells[0];
    lane.last = cells[1];
    lane.entry = 0.0;
    // One cell a side (a short ray, or one along an axis) is every slab's too.
    lane.thin = cells[2] == cells[4] && cells[3] == cells[5];
    lane.thinHash = (static_cast<uint32_t>(grid) * gridHash) ^ (static_cast<uint32_t>(cells[2]) * axisHash[across_[0]]) ^
                    (static_cast<uint32_t>(cells[3]) * axisHash[across_[1]]);
    return std::labs(static_cast<long>(lane.last) - lane.slab) + 1;
}

inline void BroadPhase::SegmentWalk::span(int k, double enter, double leave, double inverseSide, int& lo, int& hi) const {
    const int i = across_[k];
    const double a = origin_[i] + delta_[i] * enter, b = origin_[i] + delta_[i] * leave;
    lo = walkCell(std::min(a, b) - margin_, inverseSide);
    hi = walkCell(std::max(a, b) + margin_, inverseSide);
}

// The face the segment leaves the slab by: the tube leaves the slab a margin past it and enters
// the next one a margin before.
inline double BroadPhase::SegmentWalk::face(const Lane& lane) const {
    return (lane.slab + (step_ > 0 ? 1 : 0)) * static_cast<double>(cellSizes[lane.grid]) - origin_[axis_];
}

inline double BroadPhase::SegmentWalk::leaveAt(double face) const {
    return inverseDelta_ == 0.0 ? 1.0 : std::min(1.0, (face + step_ * margin_) * inverseDelta_);
}

inline double BroadPhase::SegmentWalk::nextEntry(double face) const {
    return std::max(0.0, (face - step_ * margin_) * inverseDelta_);
}

// The cells of the slab the tube meets: over the fractions it spends in the slab, the other two
// coordinates span a cell or two each.
inline void BroadPhase::SegmentWalk::readSlab(const Lane& lane, double face, bool whole, SegmentVisitor& visitor) {
    const uint32_t slabPart = static_cast<uint32_t>(lane.slab) * axisHash[axis_];
    if (lane.thin) return meetBucket(lane.thinHash ^ slabPart, visitor);
    readWideSlab(lane, slabPart, whole ? 1.0 : leaveAt(face), visitor);
}

void BroadPhase::SegmentWalk::readWideSlab(const Lane& lane, uint32_t slabPart, double leave, SegmentVisitor& visitor) {
    int lo[2], hi[2];
    const double inverseSide = static_cast<double>(inverseCellSizes[lane.grid]);
    for (int k = 0; k < 2; ++k) span(k, lane.entry, leave, inverseSide, lo[k], hi[k]);
    const uint32_t hashU = axisHash[across_[0]], hashV = axisHash[across_[1]];
    const uint32_t base = (static_cast<uint32_t>(lane.grid) * gridHash) ^ slabPart;
    for (int u = lo[0]; u <= hi[0]; ++u)
        for (int v = lo[1]; v <= hi[1]; ++v)
            meetBucket(base ^ (static_cast<uint32_t>(u) * hashU) ^ (static_cast<uint32_t>(v) * hashV), visitor);
}

// A lane of one slab is read whole whatever it spans across (the tube's cells are that slab's),
// and one that is thin and a slab or two long is read whole too: the cells read are a few more
// than the walk would, and the hits are the same, as every box met is tested exactly.
bool BroadPhase::SegmentWalk::readWholeIfShort(int at, SegmentVisitor& visitor) {
    Lane& lane = lanes_[at];
    const int slabs = std::abs(lane.last - lane.slab) + 1;
    if (slabs > 1 && !(lane.thin && slabs <= wholeSlabs)) return false;
    for (;; lane.slab += step_) {
        readSlab(lane, 0.0, true, visitor);
        if (lane.slab == lane.last) break;
    }
    lanes_[at] = lanes_[--laneCount_];
    return true;
}

// The one lane left: a thin one as a thin tube's lanes are walked.
void BroadPhase::SegmentWalk::walkOneLane(Lane& lane, SegmentVisitor& visitor) {
    if (!lane.thin) {
        for (;;) {
            if (lane.entry > static_cast<double>(visitor.nearest)) return;
            const double at = face(lane);
            readSlab(lane, at, false, visitor);
            if (lane.slab == lane.last) return;
            lane.slab += step_;
            lane.entry = nextEntry(at);
        }
    }
    if (lane.entry > static_cast<double>(visitor.nearest)) return;
    const uint32_t hashS = axisHash[axis_];
    walkThinLane(ThinLane{lane.thinHash, static_cast<uint32_t>(lane.slab) * hashS, static_cast<uint32_t>(step_) * hashS,
                          std::abs(lane.last - lane.slab), face(lane), step_ * static_cast<double>(cellSizes[lane.grid])},
                 visitor);
}

void BroadPhase::SegmentWalk::takeBuckets() {
    phase_.newQuery();
    heads_ = phase_.heads_.data();
    links_ = phase_.links_.data();
    seen_ = phase_.seen_.data();
    mask_ = static_cast<uint32_t>(phase_.heads_.size() - 1);
    query_ = phase_.query_;
}

// One loop over the slabs with the cells of each read in place: a ray reads a handful of slabs.
void BroadPhase::SegmentWalk::runAny(SegmentVisitor& visitor) {
    if (everything_) {
        phase_.newQuery();
        for (uint32_t id = 0; id < phase_.items_.size(); ++id)
            if (phase_.items_[id].present) visitor.meet(id);
        return;
    }
    takeBuckets();
    for (uint32_t id : phase_.oversize_) meetOnce(id, visitor);
    if (isNear_) return readNearCells(visitor);
    for (int at = laneCount_; at-- > 0;) readWholeIfShort(at, visitor);
    if (laneCount_ == 1) return walkOneLane(lanes_[0], visitor);
    while (laneCount_ > 0) {
        // The grid whose next slab the segment enters first.
        Lane* lane = &lanes_[0];
        if (laneCount_ > 1 && lanes_[1].entry < lane->entry) lane = &lanes_[1];
        if (lane->entry > static_cast<double>(visitor.nearest)) return;
        const double at = face(*lane);
        readSlab(*lane, at, false, visitor);
        if (lane->slab == lane->last) {
            *lane = lanes_[--laneCount_];
            if (laneCount_ == 1) return walkOneLane(lanes_[0], visitor);
        } else {
            lane->slab += step_;
            lane->entry = nextEntry(at);
        }
    }
}

} // namespace sw
