#include "engine/frame_lists.h"

#include <algorithm>

#include "engine/component.h"

namespace sw {
namespace {
constexpr uint32_t notListed = ~0u;
constexpr unsigned phaseBits[3] = {phasePhysics, phaseFrame, phaseLateFrame};
} // namespace

void FrameLists::add(Component& c) {
    c.enableOrder_ = ++enables_;
    if (!c.asleep_) list(c);
    if (!c.started_) starts_.emplace_back(&c);
}

void FrameLists::remove(Component& c) { unlist(c); }

void FrameLists::sleep(Component& c) {
    c.asleep_ = true;
    unlist(c);
}

void FrameLists::wake(Component& c) {
    c.asleep_ = false;
    for (int p = 0; p < 3; ++p)
        if ((c.type_->phases & phaseBits[p]) && c.phaseIndex_[p] == notListed) insert(p, c);
}

// The newest enable goes last in each of its phases.
void FrameLists::list(Component& c) {
    for (int p = 0; p < 3; ++p) {
        if (!(c.type_->phases & phaseBits[p]) || c.phaseIndex_[p] != notListed) continue;
        c.phaseIndex_[p] = static_cast<uint32_t>(lists_[p].size());
        lists_[p].emplace_back(&c, c.started_, c.enableOrder_);
    }
}

void FrameLists::unlist(Component& c) {
    for (int p = 0; p < 3; ++p) {
        if (c.phaseIndex_[p] == notListed) continue;
        lists_[p][c.phaseIndex_[p]].clear();
        c.phaseIndex_[p] = notListed;
        gaps_[p] = true;
    }
}

// Back at its place by enable number: into its own gap when that is still open, else between
// its neighbours, moving on the running loop's place when it lies after it, and its end unless
// the component was enabled during the phase (those lie past the end).
void FrameLists::insert(int phase, Component& c) {
    std::vector<Listed>& list = lists_[phase];
    const uint64_t order = c.enableOrder_;
    const auto at = std::lower_bound(list.begin(), list.end(), order,
                                     [](const Listed& entry, uint64_t o) { return entry.order() < o; });
    const std::size_t index = static_cast<std::size_t>(at - list.begin());
    c.phaseIndex_[phase] = static_cast<uint32_t>(index);
    if (at != list.end() && at->order() == order) {
        *at = Listed(&c, c.started_, order);
        return;
    }
    list.insert(at, Listed(&c, c.started_, order));
    for (std::size_t i = index + 1; i < list.size(); ++i)
        if (list[i]) list[i].component()->phaseIndex_[phase] = static_cast<uint32_t>(i);
    if (running_ != phase) return;
    if (index <= cursor_) ++cursor_;
    if (order <= enablesBeforeRun_) ++end_; // not one enabled during the phase
}

void FrameLists::runStarts() {
    // onStarted may enable further components; they start in this same pass.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i].get();
        if (!c || !c->live_ || c->started_) continue;
        c->started_ = true;
        for (int p = 0; p < 3; ++p)
            if (c->phaseIndex_[p] != notListed) lists_[p][c->phaseIndex_[p]].markStarted();
        c->onStarted();
    }
    starts_.clear();
}

template <void (Component::*Hook)()>
void FrameLists::run(PhaseSlot phase) {
    std::vector<Listed>& list = lists_[phase];
    // Indexed, not iterated: a step may enable components, which grows the list, or wake one,
    // which moves the place and the end on. Those enabled during the phase lie past the end.
    running_ = phase;
    end_ = list.size();
    enablesBeforeRun_ = enables_;
    for (cursor_ = 0; cursor_ < end_; ++cursor_) {
        const Listed entry = list[cursor_];
        if (entry.runs()) (entry.component()->*Hook)();
    }
    running_ = notRunning;
    compact(phase);
}

void FrameLists::runPhysicsSteps() { run<&Component::onPhysicsStep>(physics); }
void FrameLists::runFrameSteps() { run<&Component::onFrame>(frame); }
void FrameLists::runLateFrameSteps() { run<&Component::onLateFrame>(lateFrame); }

void FrameLists::compact(PhaseSlot phase) {
    if (!gaps_[phase]) return;
    std::vector<Listed>& list = lists_[phase];
    std::size_t kept = 0;
    for (const Listed entry : list) {
        if (!entry) continue;
        entry.component()->phaseIndex_[phase] = static_cast<uint32_t>(kept);
        list[kept++] = entry;
    }
    list.resize(kept);
    gaps_[phase] = false;
}

} // namespace sw
