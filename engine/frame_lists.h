#pragma once
// The components that take part in each per-step phase, in the order they were enabled, and
// those waiting for their onStarted. Removal leaves a gap that is closed after the phase, so a
// component disabled mid-phase is skipped and order is kept.
//
// A component with nothing to do may go to sleep (Component::sleepFrameSteps): it leaves its
// phases' lists as removal does, and waking puts it back at its place by its enable number, so
// the order of calls stays the enable order. Woken during a phase, it is called in that phase if
// the loop has not yet passed its place, and from the next frame if it has, as if it had stayed
// in the list doing nothing.
#include <cstdint>
#include <vector>

#include "engine/handle.h"

namespace sw {

class Component;

class FrameLists {
public:
    enum PhaseSlot { physics = 0, frame = 1, lateFrame = 2 };

    void add(Component& c);
    void remove(Component& c);
    // Take an enabled component off its lists and put it back at its place.
    void sleep(Component& c);
    void wake(Component& c);

    // onStarted for every live component that has not started, including those enabled by
    // another onStarted.
    void runStarts();
    // Each calls its step for every live, started, awake component of its phase; components
    // enabled during the phase wait for the next frame.
    void runPhysicsSteps();
    void runFrameSteps();
    void runLateFrameSteps();

    // Entries of the phase's list, gaps not yet closed included.
    std::size_t count(PhaseSlot phase) const { return lists_[phase].size(); }

private:
    // A listed component, with whether it has started in the pointer's low bit, and its enable
    // number: the loop reads only the list to skip gaps and those that have not started, and
    // calls the hook straight through the component's table. A zero pointer is a gap, closed
    // after the phase; it keeps the number, so the list stays in order of it for a wake's search.
    class Listed {
    public:
        Listed() = default;
        Listed(Component* c, bool started, uint64_t order)
            : bits_(reinterpret_cast<std::uintptr_t>(c) | (started ? startedBit : 0)), order_(order) {}
        Component* component() const { return reinterpret_cast<Component*>(bits_ & ~startedBit); }
        bool runs() const { return bits_ & startedBit; } // listed and started
        void markStarted() { bits_ |= startedBit; }
        void clear() { bits_ = 0; }
        uint64_t order() const { return order_; }
        explicit operator bool() const { return bits_ != 0; }

    private:
        static constexpr std::uintptr_t startedBit = 1;
        std::uintptr_t bits_ = 0;
        uint64_t order_ = 0;
    };

    static constexpr int notRunning = -1;

    void list(Component& c);
    void unlist(Component& c);
    void insert(int phase, Component& c);
    template <void (Component::*Hook)()>
    void run(PhaseSlot phase);
    void compact(PhaseSlot phase);

    std::vector<Listed> lists_[3];
    bool gaps_[3] = {false, false, false};
    std::vector<Handle<Component>> starts_;
    uint64_t enables_ = 0; // the last enable number given
    // The phase being run, the entry it is at and where it ends, moved on when a wake inserts
    // an entry before them, and the last enable number when it began.
    int running_ = notRunning;
    std::size_t cursor_ = 0;
    std::size_t end_ = 0;
    uint64_t enablesBeforeRun_ = 0;
};

} // namespace sw
