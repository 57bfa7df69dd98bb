#pragma once
// Timed sequences: routines of a component that run in steps separated by waits in game time.
//
//   sw::Sequence Door::openSlowly() {
//       panel->setActive(true);
//       co_await sw::wait(1.5f);       // 1.5 s of game time
//       panel->setActive(false);
//   }
//   ...
//   startSequence(openSlowly());      // runs up to the first wait before returning
//
// A sequence belongs to the component that started it and stops when that component is disabled
// or destroyed, or its object leaves the active hierarchy.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

namespace sw {

class Component;

// Names a started sequence; reads as finished once it has ended or been stopped.
struct SequenceHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool running() const;
    void stop();
    explicit operator bool() const { return running(); }
};

class Sequence {
public:
    struct promise_type {
        uint32_t slot = 0;

        // Coroutine frames come from the engine's slabs (engine/slab.h): starting a sequence costs
        // no trip to the global heap once a frame of its size has been freed before.
        static void* operator new(std::size_t bytes);
        static void operator delete(void* frame, std::size_t bytes) noexcept;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // At the end the scheduler frees the sequence's slot and its coroutine frame.
        struct Finish {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        std::suspend_always initial_suspend() noexcept { return {}; }
        Finish final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine over to the scheduler (used by Component::startSequence).
    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Awaitables. Each ends in a later frame, in step 4 of the frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time: ends in the first frame whose game clock has passed that much
// since the wait began. A wait of 0 or less ends in the next frame; at time scale 0 a positive
// wait never ends.
inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
// Ends in the next frame, whatever the time scale.
inline WaitFrame nextFrame() { return WaitFrame{}; }
// Checked once a frame in step 4; ends in the first frame in which `condition` holds.
inline WaitUntil waitUntil(std::function<bool()> condition) { return WaitUntil{std::move(condition)}; }

// Runs every sequence of one runtime. Timed waits are kept in order of their end (then of their
// beginning): those that end no earlier than the last one queued join the back of a queue that is
// already in order (the common case: waits of one length begun one after another), the others a
// heap; the next due wait is the earlier of the two fronts. A frame costs what its due resumes
// cost, however many sequences are waiting.
class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle start(Component& owner, Sequence sequence);
    void stop(SequenceHandle handle);
    bool running(SequenceHandle handle) const;
    // Stops every sequence `owner` started.
    void stopAll(Component& owner);

    // Called at the start of each frame: the game clock that waits begun from now on count
    // from. Waits begun from now on belong to this frame, and none ends in the frame it began.
    void beginFrame(double clock) {
        clock_ = clock;
        ++frame_;
    }
    // Step 4 of a frame: resumes the sequences whose waits are over at game clock `clock`.
    void resumeDue(double clock);
    std::size_t pendingCount() const { return live_; }

    // Called by the awaitables and the promise.
    void waitSeconds(uint32_t slot, float seconds);
    void waitFrame(uint32_t slot);
    void waitUntil(uint32_t slot, std::function<bool()> condition);
    void finished(uint32_t slot);
    void failed(uint32_t slot);

    static SequenceScheduler& current();

private:
    struct Slot;
    struct TimedWait {
        double wake;
        uint64_t order;
        uint64_t frame; // the frame in which the wait began
        uint32_t slot;
        uint32_t generation;
    };
    struct PendingWait {
        uint32_t slot;
        uint32_t generation;
        uint64_t frame;
    };
    struct ConditionalWait {
        PendingWait wait;
        std::function<bool()> condition;
    };

    void resume(uint32_t slot, uint32_t generation);
    void release(uint32_t slot);
    // The owner's list of its sequences, kept so that a release costs constant time.
    void listWithOwner(uint32_t slot);
    void unlistFromOwner(uint32_t slot);
    void dropStaleWaits();
    // The timed waits, in order of end: the in-order queue and the heap.
    void queueTimed(const TimedWait& w);
    bool nextTimedDue(double clock) const;
    TimedWait popTimed();
    void dropResumedFromQueue();
    // After a suspension: destroys the coroutine if a stop came while it was running.
    bool destroyIfStopped(uint32_t slot);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<TimedWait> inOrder_; // ascending on (wake, order) from inOrderHead_
    std::size_t inOrderHead_ = 0;
    std::vector<TimedWait> timed_; // min-heap on (wake, order)
    std::vector<PendingWait> nextFrame_;
    std::vector<ConditionalWait> conditional_;
    double clock_ = 0.0;
    uint64_t frame_ = 0;
    uint64_t order_ = 0;
    std::size_t staleTimed_ = 0; // timed entries of sequences that have ended
    std::size_t live_ = 0;
};

} // namespace sw
