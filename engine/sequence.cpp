#include "engine/sequence.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/slab.h"

namespace sw {
namespace {

SequenceScheduler* currentScheduler = nullptr;

// A clock this close to a wait's end counts as past it, so that sums of frame times that land a
// hair short (90 frames of 1/60 s) still end the wait in the frame a player would expect.
constexpr double clockTolerance = 1e-6;

} // namespace

struct SequenceScheduler::Slot {
    std::coroutine_handle<Sequence::promise_type> handle;
    Component* owner = nullptr;
    uint32_t generation = 1;
    bool running = false;
    bool stopRequested = false;
    bool waitingTimed = false;
    uint32_t ownerPlace = 0; // where its handle stands in the owner's list
};

// --- Sequence ------------------------------------------------------------------------------

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void* Sequence::promise_type::operator new(std::size_t bytes) { return slab::allocate(bytes); }

void Sequence::promise_type::operator delete(void* frame, std::size_t bytes) noexcept { slab::release(frame, bytes); }

void Sequence::promise_type::unhandled_exception() { SequenceScheduler::current().failed(slot); }

void Sequence::promise_type::Finish::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    SequenceScheduler::current().finished(h.promise().slot);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    SequenceScheduler& s = SequenceScheduler::current();
    if (seconds <= 0.0f) s.waitFrame(h.promise().slot);
    else s.waitSeconds(h.promise().slot, seconds);
}

void WaitFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    SequenceScheduler::current().waitFrame(h.promise().slot);
}

void WaitUntil::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    SequenceScheduler::current().waitUntil(h.promise().slot, condition);
}

bool SequenceHandle::running() const { return currentScheduler && currentScheduler->running(*this); }

void SequenceHandle::stop() {
    if (currentScheduler) currentScheduler->stop(*this);
}

// --- Scheduler -----------------------------------------------------------------------------

SequenceScheduler::SequenceScheduler() : slots_(1) { currentScheduler = this; }

SequenceScheduler::~SequenceScheduler() {
    for (Slot& slot : slots_)
        if (slot.handle) slot.handle.destroy();
    if (currentScheduler == this) currentScheduler = nullptr;
}

SequenceScheduler& SequenceScheduler::current() {
    assert(currentScheduler && "timed sequences need a running engine");
    return *currentScheduler;
}

SequenceHandle SequenceScheduler::start(Component& owner, Sequence sequence) {
    auto handle = sequence.release();
    if (!handle) return {};
    uint32_t index;
    if (free_.empty()) {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.handle = handle;
    slot.owner = &owner;
    slot.running = false;
    slot.stopRequested = false;
    handle.promise().slot = index;
    ++live_;
    SequenceHandle result{index, slot.generation};
    listWithOwner(index);
    resume(index, slot.generation);
    return result;
}

bool SequenceScheduler::running(SequenceHandle h) const {
    return h.slot != 0 && h.slot < slots_.size() && slots_[h.slot].generation == h.generation &&
           slots_[h.slot].handle && !slots_[h.slot].stopRequested;
}

void SequenceScheduler::stop(SequenceHandle h) {
    if (!running(h)) return;
    Slot& slot = slots_[h.slot];
    if (slot.running) {
        // Stopped from inside its own step: it ends at its next wait.
        slot.stopRequested = true;
        return;
    }
    slot.handle.destroy();
    release(h.slot);
}

void SequenceScheduler::stopAll(Component& owner) {
    std::vector<SequenceHandle> owned;
    owned.swap(owner.sequences_);
    for (SequenceHandle h : owned) stop(h);
    // Sequences still running (they stopped themselves) stay listed until they suspend.
    for (SequenceHandle h : owned)
        if (h.slot < slots_.size() && slots_[h.slot].generation == h.generation && slots_[h.slot].handle)
            listWithOwner(h.slot);
}

void SequenceScheduler::resume(uint32_t index, uint32_t generation) {
    Slot& slot = slots_[index];
    if (slot.generation != generation || !slot.handle || slot.stopRequested) return;
    slot.running = true;
    auto handle = slot.handle;
    handle.resume();
    // The coroutine either waits again (and may have been stopped meanwhile) or has finished;
    // `slots_` may have grown, so look the slot up again.
    if (slots_[index].generation == generation) {
        slots_[index].running = false;
        destroyIfStopped(index);
    }
}

void SequenceScheduler::listWithOwner(uint32_t index) {
    Slot& slot = slots_[index];
    auto& owned = slot.owner->sequences_;
    slot.ownerPlace = static_cast<uint32_t>(owned.size());
    owned.push_back({index, slot.generation});
}

// Takes the handle out of the owner's list by its place, moving the last one into the gap.
// While stopAll holds the list aside the place names nothing, and nothing is taken out.
void SequenceScheduler::unlistFromOwner(uint32_t index) {
    const Slot& slot = slots_[index];
    auto& owned = slot.owner->sequences_;
    const uint32_t place = slot.ownerPlace;
    if (place >= owned.size() || owned[place].slot != index || owned[place].generation != slot.generation) return;
    owned[place] = owned.back();
    owned.pop_back();
    if (place < owned.size()) slots_[owned[place].slot].ownerPlace = place;
}

bool SequenceScheduler::destroyIfStopped(uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.stopRequested || slot.running) return false;
    slot.handle.destroy();
    release(index);
    return true;
}

void SequenceScheduler::release(uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.owner) unlistFromOwner(index);
    if (slot.waitingTimed) ++staleTimed_;
    slot.handle = {};
    slot.owner = nullptr;
    slot.running = false;
    slot.stopRequested = false;
    slot.waitingTimed = false;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
    --live_;
}

namespace {
// Heap order: the earliest end first, ties in the order the waits began.
struct LaterWait {
    template <class W>
    bool operator()(const W& a, const W& b) const {
        return a.wake != b.wake ? a.wake > b.wake : a.order > b.order;
    }
};
} // namespace

void SequenceScheduler::waitSeconds(uint32_t index, float seconds) {
    slots_[index].waitingTimed = true;
    queueTimed({clock_ + static_cast<double>(seconds), order_++, frame_, index, slots_[index].generation});
}

void SequenceScheduler::queueTimed(const TimedWait& w) {
    const bool queueEmpty = inOrderHead_ == inOrder_.size();
    if (queueEmpty) {
        inOrder_.clear();
        inOrderHead_ = 0;
    }
    if (queueEmpty || !LaterWait{}(inOrder_.back(), w)) {
        inOrder_.push_back(w);
        return;
    }
    timed_.push_back(w);
    std::push_heap(timed_.begin(), timed_.end(), LaterWait{});
}

bool SequenceScheduler::nextTimedDue(double clock) const {
    const double due = clock + clockTolerance;
    return (inOrderHead_ < inOrder_.size() && inOrder_[inOrderHead_].wake <= due) ||
           (!timed_.empty() && timed_.front().wake <= due);
}

// The earliest of the two fronts; there is at least one entry.
SequenceScheduler::TimedWait SequenceScheduler::popTimed() {
    const bool fromQueue = inOrderHead_ < inOrder_.size() &&
                           (timed_.empty() || !LaterWait{}(inOrder_[inOrderHead_], timed_.front()));
    if (fromQueue) return inOrder_[inOrderHead_++];
    std::pop_heap(timed_.begin(), timed_.end(), LaterWait{});
    const TimedWait w = timed_.back();
    timed_.pop_back();
    return w;
}

void SequenceScheduler::dropStaleWaits() {
    // Stopped sequences leave their entries behind; sweep them once they outnumber the rest.
    const std::size_t queued = inOrder_.size() - inOrderHead_ + timed_.size();
    if (queued < 64 || staleTimed_ * 2 < queued) return;
    const auto stale = [this](const TimedWait& w) {
        const Slot& slot = slots_[w.slot];
        return slot.generation != w.generation || !slot.handle;
    };
    inOrder_.erase(inOrder_.begin(), inOrder_.begin() + static_cast<std::ptrdiff_t>(inOrderHead_));
    inOrderHead_ = 0;
    std::erase_if(inOrder_, stale); // keeps the order
    std::erase_if(timed_, stale);
    std::make_heap(timed_.begin(), timed_.end(), LaterWait{});
    staleTimed_ = 0;
}

void SequenceScheduler::waitFrame(uint32_t index) { nextFrame_.push_back({index, slots_[index].generation, frame_}); }

void SequenceScheduler::waitUntil(uint32_t index, std::function<bool()> condition) {
    conditional_.push_back({{index, slots_[index].generation, frame_}, std::move(condition)});
}

void SequenceScheduler::finished(uint32_t index) {
    // Called from the final suspension point: the frame can be destroyed here.
    Slot& slot = slots_[index];
    auto handle = slot.handle;
    release(index);
    handle.destroy();
}

void SequenceScheduler::failed(uint32_t index) {
    const Slot& slot = slots_[index];
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::error("a timed sequence of " + (slot.owner ? slot.owner->describe() : std::string("?")) +
               " stopped: " + what);
}

void SequenceScheduler::resumeDue(double clock) {
    clock_ = clock;
    if (nextFrame_.empty() && conditional_.empty() && timed_.empty() && inOrderHead_ == inOrder_.size()) return;
    dropStaleWaits();

    // A wait never ends in the frame in which it began (in its physics steps, starts, frame
    // steps or while resuming here): those wait for the next frame.

    // One-frame waits are listed in the order they began, so this frame's are the tail.
    std::vector<PendingWait> frameWaits;
    frameWaits.swap(nextFrame_);
    const auto firstOfThisFrame =
        std::find_if(frameWaits.begin(), frameWaits.end(), [this](const PendingWait& w) { return w.frame == frame_; });
    nextFrame_.assign(firstOfThisFrame, frameWaits.end());
    for (auto it = frameWaits.begin(); it != firstOfThisFrame; ++it) resume(it->slot, it->generation);

    std::vector<ConditionalWait> conditions;
    conditions.swap(conditional_);
    for (ConditionalWait& c : conditions) {
        const PendingWait w = c.wait;
        const Slot& slot = slots_[w.slot];
        if (slot.generation != w.generation || !slot.handle) continue;
        if (w.frame == frame_ || (c.condition && !c.condition())) {
            conditional_.push_back(std::move(c));
            continue;
        }
        resume(w.slot, w.generation);
    }

    // Timed waits due now, earliest end first.
    std::vector<TimedWait> begunNow;
    while (nextTimedDue(clock)) {
        const TimedWait w = popTimed();
        if (w.frame == frame_) {
            begunNow.push_back(w);
            continue;
        }
        Slot& slot = slots_[w.slot];
        if (slot.generation != w.generation || !slot.handle) {
            if (staleTimed_ > 0) --staleTimed_;
            continue;
        }
        slot.waitingTimed = false;
        resume(w.slot, w.generation);
    }
    for (const TimedWait& w : begunNow) queueTimed(w);
    dropResumedFromQueue();
}

// The queue's resumed front is dropped once it is the greater part, so the queue stays as long
// as what waits in it and each entry is moved at most once on average.
void SequenceScheduler::dropResumedFromQueue() {
    if (inOrderHead_ == 0 || inOrderHead_ * 2 < inOrder_.size()) return;
    inOrder_.erase(inOrder_.begin(), inOrder_.begin() + static_cast<std::ptrdiff_t>(inOrderHead_));
    inOrderHead_ = 0;
}

} // namespace sw
