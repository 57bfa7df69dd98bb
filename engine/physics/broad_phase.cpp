#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace sw {
namespace {

constexpr float cellSizes[] = {4.0f, 64.0f};
// A box listed in more cells of a grid than this goes to the coarser one, or past the coarsest
// on the list every query reads.
constexpr long maxCellsPerBox = 64;
constexpr std::size_t minBuckets = 256;

// Cell coordinate of a world coordinate. Boxes are widened by a hair first, so that two boxes
// the exact test calls touching always share a cell whatever the rounding.
int cellOf(float v, float side, int grid) {
    const float widened = v + side * (1e-4f + std::fabs(v) * 1e-5f);
    const float cell = std::clamp(widened / cellSizes[grid], -1.0e8f, 1.0e8f);
    const int whole = static_cast<int>(cell); // towards zero, then down for negatives
    return static_cast<float>(whole) > cell ? whole - 1 : whole;
}

bool finite(const Box& b) {
    return std::isfinite(b.lo.x) && std::isfinite(b.lo.y) && std::isfinite(b.lo.z) && std::isfinite(b.hi.x) &&
           std::isfinite(b.hi.y) && std::isfinite(b.hi.z);
}

} // namespace

BroadPhase::Cells BroadPhase::cellsIn(const Box& box, int grid, long limit) {
    Cells c;
    c.grid = grid;
    if (!finite(box)) {
        c.oversize = true;
        return c;
    }
    const float lo[3] = {box.lo.x, box.lo.y, box.lo.z};
    const float hi[3] = {box.hi.x, box.hi.y, box.hi.z};
    long count = 1;
    for (int i = 0; i < 3; ++i) {
        c.lo[i] = cellOf(lo[i], -1.0f, grid);
        c.hi[i] = std::max(c.lo[i], cellOf(hi[i], 1.0f, grid));
        count *= static_cast<long>(c.hi[i]) - c.lo[i] + 1;
        if (count > limit) {
            c.oversize = true;
            return c;
        }
    }
    return c;
}

BroadPhase::Cells BroadPhase::cellsOf(const Box& box) {
    Cells c;
    for (int grid = 0; grid < grids; ++grid) {
        c = cellsIn(box, grid, maxCellsPerBox);
        if (!c.oversize) return c;
    }
    return c;
}

std::vector<uint32_t>& BroadPhase::bucket(int grid, int x, int y, int z) {
    const auto h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^
                   (static_cast<uint32_t>(z) * 83492791u) ^ (static_cast<uint32_t>(grid) * 2654435761u);
    return buckets_[h & (buckets_.size() - 1)];
}

template <class Visit>
void BroadPhase::forEachBucket(const Cells& c, Visit visit) {
    for (int x = c.lo[0]; x <= c.hi[0]; ++x)
        for (int y = c.lo[1]; y <= c.hi[1]; ++y)
            for (int z = c.lo[2]; z <= c.hi[2]; ++z) visit(bucket(c.grid, x, y, z));
}

void BroadPhase::place(uint32_t id) {
    Item& item = items_[id];
    if (!item.cells.oversize) ++inGrid_[item.cells.grid];
    if (item.cells.oversize) {
        item.oversizeSlot = static_cast<uint32_t>(oversize_.size());
        oversize_.push_back(id);
        return;
    }
    forEachBucket(item.cells, [id](std::vector<uint32_t>& b) {
        // Cells that share a bucket list a box once.
        if (std::find(b.begin(), b.end(), id) == b.end()) b.push_back(id);
    });
}

void BroadPhase::unplace(uint32_t id) {
    Item& item = items_[id];
    if (!item.cells.oversize) --inGrid_[item.cells.grid];
    if (item.cells.oversize) {
        const uint32_t moved = oversize_.back();
        oversize_[item.oversizeSlot] = moved;
        items_[moved].oversizeSlot = item.oversizeSlot;
        oversize_.pop_back();
        return;
    }
    forEachBucket(item.cells, [id](std::vector<uint32_t>& b) {
        auto it = std::find(b.begin(), b.end(), id);
        if (it == b.end()) return;
        *it = b.back();
        b.pop_back();
    });
}

void BroadPhase::growIfCrowded() {
    if (buckets_.size() >= minBuckets && count_ * 2 <= buckets_.size()) return;
    std::size_t size = std::max(minBuckets, buckets_.size());
    while (count_ * 2 > size) size *= 2;
    if (size == buckets_.size()) return;
    buckets_.assign(size, {});
    oversize_.clear();
    for (std::size_t& n : inGrid_) n = 0;
    for (uint32_t id = 0; id < items_.size(); ++id)
        if (items_[id].present) place(id);
}

void BroadPhase::insert(uint32_t id, const Box& box) {
    if (id >= items_.size()) {
        items_.resize(id + 1);
        seen_.resize(id + 1, 0);
    }
    if (items_[id].present) return update(id, box);
    items_[id].present = true;
    items_[id].box = box;
    items_[id].cells = cellsOf(box);
    ++count_;
    if (buckets_.empty() || count_ * 2 > buckets_.size()) return growIfCrowded(); // places it too
    place(id);
}

void BroadPhase::update(uint32_t id, const Box& box) {
    Item& item = items_[id];
    if (item.box.lo == box.lo && item.box.hi == box.hi) return;
    item.box = box;
    Cells cells = cellsOf(box);
    if (cells == items_[id].cells) return;
    unplace(id);
    items_[id].cells = cells;
    place(id);
}

void BroadPhase::erase(uint32_t id) {
    if (id >= items_.size() || !items_[id].present) return;
    unplace(id);
    items_[id].present = false;
    --count_;
}

void BroadPhase::query(const Box& box, std::vector<uint32_t>& out) {
    beginQuery(out);
    for (int grid = 0; grid < grids; ++grid)
        if (inGrid_[grid] > 0 && !visit(cellsIn(box, grid, queryLimit()), out)) return reportAll(out);
}

// The box's own cells are known already in the grid it is listed in.
void BroadPhase::queryAround(uint32_t id, std::vector<uint32_t>& out) {
    const Item& item = items_[id];
    beginQuery(out);
    for (int grid = 0; grid < grids; ++grid) {
        if (inGrid_[grid] == 0) continue;
        const bool known = !item.cells.oversize && item.cells.grid == grid;
        if (!visit(known ? item.cells : cellsIn(item.box, grid, queryLimit()), out)) return reportAll(out);
    }
}

void BroadPhase::beginQuery(std::vector<uint32_t>& out) {
    out.clear();
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        query_ = 1;
    }
    for (uint32_t id : oversize_) report(id, out);
}

void BroadPhase::report(uint32_t id, std::vector<uint32_t>& out) {
    if (seen_[id] == query_) return;
    seen_[id] = query_;
    out.push_back(id);
}

void BroadPhase::reportAll(std::vector<uint32_t>& out) {
    for (uint32_t id = 0; id < items_.size(); ++id)
        if (items_[id].present) report(id, out);
}

bool BroadPhase::visit(const Cells& c, std::vector<uint32_t>& out) {
    if (c.oversize) return false;
    forEachBucket(c, [&](const std::vector<uint32_t>& b) {
        for (uint32_t id : b) report(id, out);
    });
    return true;
}

bool BroadPhase::visitNew(const Cells& c, const Cells& done, std::vector<uint32_t>& out) {
    if (c.oversize) return false;
    auto inDone = [&](int x, int y, int z) {
        return !done.oversize && x >= done.lo[0] && x <= done.hi[0] && y >= done.lo[1] && y <= done.hi[1] &&
               z >= done.lo[2] && z <= done.hi[2];
    };
    for (int x = c.lo[0]; x <= c.hi[0]; ++x)
        for (int y = c.lo[1]; y <= c.hi[1]; ++y)
            for (int z = c.lo[2]; z <= c.hi[2]; ++z)
                if (!inDone(x, y, z))
                    for (uint32_t id : bucket(c.grid, x, y, z)) report(id, out);
    return true;
}

void BroadPhase::querySegment(Vec3 from, Vec3 to, std::vector<uint32_t>& out) {
    beginQuery(out);
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(from.z)) return reportAll(out);
    const Vec3 delta = to - from;
    const float longest = std::max({std::fabs(delta.x), std::fabs(delta.y), std::fabs(delta.z)});
    for (int grid = 0; grid < grids; ++grid) {
        if (inGrid_[grid] == 0) continue;
        // Each piece's box spans a few cells a side; a segment crossing more cells than there
        // are boxes is cheaper as a pass over everything.
        const float pieces = std::ceil(longest / cellSizes[grid]);
        if (!std::isfinite(pieces) || pieces * 8.0f > static_cast<float>(count_)) return reportAll(out);
        const int count = std::max(1, static_cast<int>(pieces));
        Vec3 start = from;
        Cells done;
        done.oversize = true; // nothing read yet
        for (int i = 1; i <= count; ++i) {
            // Consecutive pieces share their ends exactly, so nothing between them is missed.
            const Vec3 end = i == count ? to : from + delta * (static_cast<float>(i) / static_cast<float>(count));
            const Box piece{{std::min(start.x, end.x), std::min(start.y, end.y), std::min(start.z, end.z)},
                            {std::max(start.x, end.x), std::max(start.y, end.y), std::max(start.z, end.z)}};
            // Consecutive pieces share cells: those of the piece before are read once.
            const Cells cells = cellsIn(piece, grid, queryLimit());
            if (!visitNew(cells, done, out)) return reportAll(out);
            done = cells;
            start = end;
        }
    }
}

} // namespace sw
