#pragma once
// The components that take part in each per-step phase, in the order they were enabled, and
// those waiting for their onStarted. Removal leaves a gap that is closed after the phase, so a
// component disabled mid-phase is skipped and order is kept.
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

    // onStarted for every live component that has not started, including those enabled by
    // another onStarted.
    void runStarts();
    // Each calls its step for every live, started component of its phase; components enabled
    // during the phase wait for the next frame.
    void runPhysicsSteps();
    void runFrameSteps();
    void runLateFrameSteps();

    std::size_t count(PhaseSlot phase) const { return lists_[phase].size(); }

private:
    // A listed component, with whether it has started in the pointer's low bit: the loop reads
    // only the list (eight bytes a component) to skip gaps and those that have not started, and
    // calls the hook straight through the component's table. Zero is a gap, closed after the phase.
    class Listed {
    public:
        Listed() = default;
        Listed(Component* c, bool started)
            : bits_(reinterpret_cast<std::uintptr_t>(c) | (started ? startedBit : 0)) {}
        Component* component() const { return reinterpret_cast<Component*>(bits_ & ~startedBit); }
        bool runs() const { return bits_ & startedBit; } // listed and started
        void markStarted() { bits_ |= startedBit; }
        explicit operator bool() const { return bits_ != 0; }

    private:
        static constexpr std::uintptr_t startedBit = 1;
        std::uintptr_t bits_ = 0;
    };

    template <void (Component::*Hook)()>
    void run(PhaseSlot phase);
    void compact(PhaseSlot phase);

    std::vector<Listed> lists_[3];
    bool gaps_[3] = {false, false, false};
    std::vector<Handle<Component>> starts_;
};

} // namespace sw
