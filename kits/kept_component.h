#pragma once
// What `GameObject::getComponent<T>()` returns for an object, kept as a handle so that a
// component asking for a sibling every frame casts its way down the object's components only
// when that list has changed.
//
// getComponent<T>() is the first component of type T that is not being destroyed. The object's
// component stamp moves on whenever a component is added, removed or marked for destruction,
// and no two objects share a stamp, so while the stamp is the one last searched at, the object
// and its list are the ones searched and the answer stands. Asked about another object than last
// time, the stamp differs and it looks again.
#include <cstdint>

#include "engine/game_object.h"
#include "engine/handle.h"

namespace kits {

template <class T>
class KeptComponent {
public:
    T* get(const sw::GameObject& object) {
        if (object.componentStamp() == stamp_) {
            if (!found_) return nullptr;
            if (T* kept = kept_.get()) return kept;
        }
        return search(object);
    }

private:
    // Out of line, so that the kept answer, asked every frame, is read without a call.
    [[gnu::noinline]] T* search(const sw::GameObject& object) {
        const uint64_t stamp = object.componentStamp();
        T* now = object.getComponent<T>();
        kept_ = now;
        found_ = now != nullptr;
        stamp_ = stamp;
        return now;
    }

    sw::Handle<T> kept_;
    bool found_ = false;
    uint64_t stamp_ = 0; // no object has stamp 0: never searched
};

} // namespace kits
