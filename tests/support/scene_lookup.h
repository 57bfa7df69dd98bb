#pragma once
// Finding what a loaded scene holds, for tests on the real scenes: a missing object or component
// throws with its path, so the test fails saying what it looked for. And making objects by hand,
// as a scene file would.
#include <stdexcept>
#include <string>

#include "engine/game_object.h"

namespace sw::testing {

inline GameObject& objectAt(const std::string& path) {
    GameObject* o = GameObject::find(path);
    if (!o) throw std::runtime_error("no object at '" + path + "'");
    return *o;
}

template <class T>
T& componentOf(const GameObject& o) {
    T* c = o.getComponent<T>();
    if (!c) throw std::runtime_error("no such component on '" + o.path() + "'");
    return *c;
}

template <class T>
T& componentAt(const std::string& path) {
    return componentOf<T>(objectAt(path));
}

// An object under `parent` (a root without one); built inactive, its components get their fields
// before they come up.
inline GameObject* newObject(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = GameObject::create(name, parent ? &parent->transform() : nullptr);
    o->setActive(active);
    return o;
}

} // namespace sw::testing
