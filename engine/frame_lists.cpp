#include "engine/frame_lists.h"

#include "engine/component.h"

namespace sw {
namespace {
constexpr uint32_t notListed = ~0u;
constexpr unsigned phaseBits[3] = {phasePhysics, phaseFrame, phaseLateFrame};
} // namespace

void FrameLists::add(Component& c) {
    for (int p = 0; p < 3; ++p) {
        if (!(c.type_->phases & phaseBits[p]) || c.phaseIndex_[p] != notListed) continue;
        c.phaseIndex_[p] = static_cast<uint32_t>(lists_[p].size());
        lists_[p].emplace_back(&c, c.started_);
    }
    if (!c.started_) starts_.emplace_back(&c);
}

void FrameLists::remove(Component& c) {
    for (int p = 0; p < 3; ++p) {
        if (c.phaseIndex_[p] == notListed) continue;
        lists_[p][c.phaseIndex_[p]] = Listed();
        c.phaseIndex_[p] = notListed;
        gaps_[p] = true;
    }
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
    const std::size_t count = list.size();
    // Indexed, not iterated: a step may enable components, which grows the list.
    for (std::size_t i = 0; i < count; ++i) {
        const Listed entry = list[i];
        if (entry.runs()) (entry.component()->*Hook)();
    }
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
