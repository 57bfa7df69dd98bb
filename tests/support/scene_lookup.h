#pragma once
// Finding what a loaded scene holds, for tests on the real scenes: a missing object or component
// throws with its path, so the test fails saying what it looked for.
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

} // namespace sw::testing
