#pragma once
// The base of every component. The engine calls the hooks below in this order:
//   onCreated   once, when its object is first active in the hierarchy
//   onEnabled   right after onCreated, and each time it or its object becomes active again
//   onStarted   once, before its first physics or frame step
//   onPhysicsStep, onFrame, onLateFrame   while enabled and active in the hierarchy
//   onTriggerEnter / Stay / Exit          when a collider overlaps a trigger on its object
//   onDisabled  when disabled, when its object leaves the active hierarchy, before destruction
//   onDestroyed when destroyed or its scene is unloaded
//   onApplicationQuit   to every component not yet destroyed, before a normal exit
// Override only the hooks you need: the frame loop visits a component only in the phases its
// class overrides (see SW_COMPONENT).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/sequence.h"
#include "engine/slab.h"

namespace sw {

class Collider;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    // Components come from per-size slabs, so components of one type sit together and the frame
    // loop walks them as packed memory (engine/slab.h). Ownership stays std::unique_ptr.
    static void* operator new(std::size_t bytes) { return slab::allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { slab::release(p, bytes); }
    // An over-aligned component keeps its alignment from the global heap.
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* p, std::align_val_t align) noexcept { ::operator delete(p, align); }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    bool isStarted() const { return started_; }

    // The component's description (type name, fields, operations).
    const TypeInfo& type() const { return *type_; }
    // "Type on 'Path/To/Object'" for messages.
    std::string describe() const;

    // Starts a timed sequence owned by this component; it runs to its first wait at once.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle& handle);
    void stopAllSequences();
    // Calls `action` after `seconds` of game time, under the same rules as a sequence.
    SequenceHandle callAfter(float seconds, std::function<void()> action);

    template <class T>
    T* getComponent() const;

    // A component with nothing to do in its steps (an animation that plays nothing, a silent
    // sound source) takes itself off the frame loop's phases, and wakes when it has work again.
    // While asleep none of its steps is called; waking puts it back at its place in enable
    // order: woken during a phase before the loop reaches it, it is called in that phase, and
    // from the next frame otherwise. The wish is kept across disabling and enabling; a component
    // enabled asleep is listed when it wakes.
    void sleepFrameSteps() {
        if (!asleep_) goToSleep();
    }
    void wakeFrameSteps() {
        if (asleep_) wakeUp();
    }
    bool frameStepsAsleep() const { return asleep_; }

    // Hooks. Public so that SW_COMPONENT can see which ones a class overrides; only the engine
    // calls them.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onStarted() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onApplicationQuit() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class TreeCopy;
    friend class Runtime;
    friend class SceneLoader;
    friend class FrameLists;
    friend class SequenceScheduler;

    void goToSleep();
    void wakeUp();

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;   // the component's own flag
    bool created_ = false;  // onCreated has run
    bool live_ = false;     // between onEnabled and onDisabled
    bool started_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool asleep_ = false; // off the frame loop's phases (sleepFrameSteps)
    std::vector<SequenceHandle> sequences_;
    // Index of this component in each per-phase list of the frame loop, or npos.
    uint32_t phaseIndex_[3] = {~0u, ~0u, ~0u};
    // When it was last enabled, in the frame loop's count of enables: its place in the lists.
    uint64_t enableOrder_ = 0;
};

} // namespace sw

#include "engine/game_object.h"

template <class T>
T* sw::Component::getComponent() const {
    return owner_->getComponent<T>();
}
