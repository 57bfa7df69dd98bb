#pragma once
// A scene object: a name, a tag, an active flag of its own, a transform, ordered children and
// ordered components. It is active in the hierarchy when it and every ancestor are active and it
// belongs to a loaded scene.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/slab.h"
#include "engine/transform.h"

namespace sw {

class Component;
class GameObject;
class Scene;

namespace detail {

// Storage for an object's lists from the slabs (engine/slab.h): the lists of objects made one
// after another sit next to each other, so a walk over a large tree reads them in packed lines
// instead of a heap block each.
template <class T>
struct SlabListAllocator {
    using value_type = T;
    SlabListAllocator() = default;
    template <class U>
    SlabListAllocator(const SlabListAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(slab::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { slab::release(p, n * sizeof(T)); }
    friend bool operator==(const SlabListAllocator&, const SlabListAllocator&) = default;
};

} // namespace detail

// An object's children in order, and its components in order.
using ChildList = std::vector<std::unique_ptr<GameObject>, detail::SlabListAllocator<std::unique_ptr<GameObject>>>;
using ComponentList = std::vector<std::unique_ptr<Component>, detail::SlabListAllocator<std::unique_ptr<Component>>>;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Objects come from the slabs too: a scene load frees and makes a couple of thousand at once,
    // and reuses the memory of those it freed (engine/slab.h).
    static void* operator new(std::size_t bytes) { return slab::allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { slab::release(p, bytes); }

    // A new, active object in the active scene (under `parent` if given).
    static GameObject* create(std::string name, Transform* parent = nullptr);
    // A copy of `source`'s tree with its components and field values; references inside the
    // tree point into the copy. Placed under `parent` (or at the root of the active scene).
    static GameObject* instantiate(const GameObject& source, Transform* parent = nullptr);
    static GameObject* instantiate(const GameObject& source, Vec3 position, Quat rotation,
                                   Transform* parent = nullptr);
    // The copy alone, outside any scene (for the scene loader).
    static std::unique_ptr<GameObject> cloneDetached(const GameObject& source);

    // Destruction takes effect at the end of the frame (or of the frame in which `delay`
    // seconds of game time have passed).
    static void destroy(GameObject* object, float delay = 0.0f);
    static void destroy(Component* component, float delay = 0.0f);
    // Keeps a root object (and its tree) alive across scene loads.
    static void surviveSceneLoads(GameObject* object);

    // Look-ups in the loaded scenes (active objects only, as a player sees them), in hierarchy
    // order: the active scene before the survivors, roots in order, parents before children.
    // A tag is looked up in an index of the active objects that carry it, so a look-up costs
    // what it finds; the empty tag is not indexed and walks the hierarchy.
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findAllWithTag(std::string_view tag);
    // By path from a root ("HUD/Canvas/Button"); nullptr when none or more than one match.
    static GameObject* find(std::string_view path);

    const std::string& name() const { return name_; }
    void setName(std::string name) {
        name_ = std::move(name);
        ++layoutStamp_;
    }
    // Moves on whenever any object is renamed or any object gains or loses a child (made, moved,
    // destroyed), so a path looked up at stamp s still leads where it did while the stamp is s.
    static uint64_t layoutStamp() { return layoutStamp_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // "Root/Child/Object".
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool pendingDestroy() const { return pendingDestroy_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    GameObject* parent() const { return parent_; }
    // Place among the parent's children (or among its scene's roots).
    uint32_t siblingIndex() const { return siblingIndex_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    GameObject* findChild(std::string_view path) const;

    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(typeInfoOf<T>()));
    }
    Component* addComponent(const TypeInfo& type);
    // `c` as a T, or nullptr. A final type is told by the description every component carries,
    // without a cast: look-ups run every frame, and a cast across the game's types is costly.
    template <class T>
    static T* as(Component& c);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (T* t = as<T>(*c); t && !isGoing(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (T* t = as<T>(*c); t && !isGoing(*c)) found.push_back(t);
        return found;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->getComponentsInChildren<T>(out, includeInactive);
    }
    Component* getComponent(const TypeInfo& type) const;
    // True for a component whose destruction is due at the end of this frame.
    static bool isGoing(const Component& component);
    const ComponentList& components() const { return components_; }
    // Moves on whenever the component list changes: a component added, removed or marked for
    // destruction. Every change anywhere takes the next value of one count, so no two objects
    // ever share a stamp: the same stamp means the same object with the same list.
    uint64_t componentStamp() const { return componentStamp_; }

private:
    friend class Transform;
    friend class Lifecycle;
    friend class TreeCopy;
    friend class Scene;
    friend class SceneLoader;
    friend class Runtime;
    friend class PhysicsWorld;

    static constexpr uint32_t notIndexed = ~0u;

    // What the walks over a whole tree read (activation, destruction, copies, the tag index)
    // comes first, in the object's first two cache lines, the name and the transform after it:
    // a scene of a hundred thousand objects is walked several times a load.
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    ChildList children_;
    ComponentList components_;
    uint32_t siblingIndex_ = 0;       // place among the parent's children or the scene's roots
    uint32_t tagSlot_ = notIndexed;   // place in the tag index while active and tagged
    uint32_t collidersInWorld_ = 0;   // colliders of this object the physics world holds
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    uint64_t componentStamp_;
    std::string tag_;
    std::string name_;
    Transform transform_;
    static inline uint64_t layoutStamp_ = 0;
    static inline uint64_t lastComponentStamp_ = 0;

    // Puts a detached tree under `parent` (or at the root of the active scene) and activates it.
    static GameObject* attach(std::unique_ptr<GameObject> object, Transform* parent);
    void setScene(Scene* scene);
    // The one way children join and leave, so that sibling places and world placements stay
    // current. Neither runs lifecycle calls.
    void adoptChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> releaseChild(GameObject& child);
    // The one way components join, are marked going and leave, so that the stamp moves on.
    // None runs lifecycle calls.
    void componentsChanged() { componentStamp_ = ++lastComponentStamp_; }
    void appendComponent(std::unique_ptr<Component> component);
    void insertFirstComponent(std::unique_ptr<Component> component);
    void markComponentGoing(Component& component);
    void eraseComponent(const Component& component);
    // Called as the object enters and leaves the active hierarchy.
    void indexTag();
    void unindexTag();
};

// Copies object trees that may refer to one another (one tree for `instantiate`; a scene's
// templates and roots for the scene loader): copy() each tree, then finish() once, which writes
// the field values with every reference into any of the copied trees pointing into the copies.
// The copies are detached and inactive until placed.
class TreeCopy {
public:
    // Told every object, transform and component with its copy; asked for references.
    class Map : public CloneMap {
    public:
        virtual void add(const Object& source, const Object& copy) = 0;
    };
    explicit TreeCopy(Map& map) : map_(map) {}
    // Room for the components the copies will hold (a scene's count is known from its build).
    void reserve(std::size_t components) { components_.reserve(components); }
    std::unique_ptr<GameObject> copy(const GameObject& source);
    void finish();

private:
    struct Pair {
        const Component* source;
        Component* copy;
    };
    Map& map_;
    std::vector<Pair> components_;
};

// One tag asked for over and over (every enemy asks for the "Player" each step). Its list in the
// tag index is found once and kept: the index never drops a tag and its lists never move, so an
// ask reads that list and hashes nothing. It answers exactly as GameObject::findWithTag does.
class TagLookup {
public:
    explicit TagLookup(std::string tag);
    // What GameObject::findWithTag(tag) returns now. Inline for the common case, one object of
    // the tag.
    GameObject* first() const {
        if (list_ && list_->size() == 1) {
            GameObject* only = (*list_)[0];
            return only->pendingDestroy() ? nullptr : only;
        }
        return firstOfAny();
    }
    const std::string& tag() const { return tag_; }

private:
    GameObject* firstOfAny() const;

    std::string tag_;
    mutable const std::vector<GameObject*>* list_ = nullptr; // none until the tag is indexed
};

// Asks for what a walk over a list of objects (a scene's roots, an object's children) reads of
// each one before the walk gets there, in three steps so that each step reads only lines asked
// for earlier: the object's first two lines (its lists and flags) twelve places ahead, its
// component list eight ahead, its first component four ahead. A scene of a hundred thousand
// objects is walked several times a load, and past the caches each object would otherwise be
// waited for in turn. A hint only: nothing is written, and a list of one object costs nothing.
template <class List>
void prefetchAhead(const List& objects, std::size_t at) {
    const std::size_t size = objects.size();
    if (at + 12 < size) {
        const char* far = reinterpret_cast<const char*>(objects[at + 12].get());
        __builtin_prefetch(far);
        __builtin_prefetch(far + 64);
    }
    if (at + 8 < size) __builtin_prefetch(objects[at + 8]->components().data());
    if (at + 4 < size)
        if (const ComponentList& near = objects[at + 4]->components(); !near.empty()) __builtin_prefetch(near.front().get());
}

// For references that may be empty (a scene field left unset, an object since destroyed): then
// the step does nothing.
inline void setActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}
inline void show(const Handle<GameObject>& object) { setActive(object, true); }
inline void hide(const Handle<GameObject>& object) { setActive(object, false); }

} // namespace sw

#include "engine/component.h"

namespace sw {

inline bool GameObject::isGoing(const Component& component) { return component.pendingDestroy_; }

template <class T>
T* GameObject::as(Component& c) {
    if constexpr (std::is_final_v<T>) return c.type_ == &typeInfoOf<T>() ? static_cast<T*>(&c) : nullptr;
    else return dynamic_cast<T*>(&c);
}

} // namespace sw
