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
        lists_[p].push_back(&c);
    }
    if (!c.started_) starts_.emplace_back(&c);
}

void FrameLists::remove(Component& c) {
    for (int p = 0; p < 3; ++p) {
        if (c.phaseIndex_[p] == notListed) continue;
        lists_[p][c.phaseIndex_[p]] = nullptr;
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
        c->onStarted();
    }
    starts_.clear();
}

void FrameLists::run(PhaseSlot phase, void (Component::*hook)()) {
    std::vector<Component*>& list = lists_[phase];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->started_) (c->*hook)();
    }
    compact(phase);
}

void FrameLists::compact(PhaseSlot phase) {
    if (!gaps_[phase]) return;
    std::vector<Component*>& list = lists_[phase];
    std::size_t kept = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->phaseIndex_[phase] = static_cast<uint32_t>(kept);
        list[kept++] = c;
    }
    list.resize(kept);
    gaps_[phase] = false;
}

} // namespace sw
