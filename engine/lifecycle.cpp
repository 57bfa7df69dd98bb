/*
 * Walks an object tree to switch components on and off and fire their callbacks. activate and
 * deactivate flip an object's activeInHierarchy_, pass its components to enable or disable, then
 * recurse into its children. enable and disable keep live_ in step with the runtime's frame lists.
 * Each flag changes before the callback that announces it, so a callback that re-enters this code
 * finds the new state.
 */
#include "engine/lifecycle.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace sw {

// A child reads its parent's stored flag, so activate must mark the parent before visiting
// children; a root needs a scene instead.
bool Lifecycle::belongsActive(const GameObject& object) {
    if (!object.activeSelf_) return false;
    if (object.parent_) return object.parent_->activeInHierarchy_;
    return object.scene_ != nullptr;
}

void Lifecycle::activate(GameObject& object) {
    if (object.activeInHierarchy_ || !belongsActive(object)) return;
    object.activeInHierarchy_ = true;
    object.indexTag();
    // Callbacks may add components or children, or deactivate this object again: index loops,
    // re-checking the state each time.
    for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i)
        enable(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size() && object.activeInHierarchy_; ++i) {
        prefetchAhead(object.children_, i);
        activate(*object.children_[i]);
    }
}

void Lifecycle::deactivate(GameObject& object) {
    if (!object.activeInHierarchy_) return;
    object.activeInHierarchy_ = false;
    object.unindexTag();
    for (std::size_t i = 0; i < object.components_.size() && !object.activeInHierarchy_; ++i)
        disable(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size() && !object.activeInHierarchy_; ++i) {
        prefetchAhead(object.children_, i);
        deactivate(*object.children_[i]);
    }
}

void Lifecycle::enable(Component& c) {
    if (c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    if (!c.created_) {
        c.created_ = true;
        c.onCreated();
        // onCreated may have destroyed the component or deactivated its owner; going on would
        // enable it wrongly.
        if (c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    }
    // With enabled_ false, a component on an active object still gets onCreated, but no onEnabled.
    if (!c.enabled_ || c.live_) return;
    c.live_ = true;
    Runtime::current().frameLists().add(c);
    c.onEnabled();
}

void Lifecycle::disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    Runtime::current().frameLists().remove(c);
    c.onDisabled();
    if (!c.sequences_.empty()) c.stopAllSequences(); // most run none
}

void Lifecycle::notifyDestroyed(Component& c) {
    if (c.destroyed_) return;
    disable(c);
    c.destroyed_ = true;
    // disable returns early for a component that is not live, so sequences it still holds are
    // stopped here.
    if (!c.sequences_.empty()) c.stopAllSequences(); // most run none
    // A component that was never created gets no onDestroyed either.
    if (c.created_) c.onDestroyed();
}

void Lifecycle::notifyDestroyed(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) notifyDestroyed(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        prefetchAhead(object.children_, i);
        notifyDestroyed(*object.children_[i]);
    }
}

void Lifecycle::notifyQuit(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.created_ && !c.destroyed_) c.onApplicationQuit();
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) notifyQuit(*object.children_[i]);
}

} // namespace sw
