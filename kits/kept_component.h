#pragma once
// What `GameObject::getComponent<T>()` returns for an object, kept as a handle so that a
// component asking for a sibling every frame casts its way down the object's components only
// when that list has changed.
//
// getComponent<T>() is the first component of type T that is not being destroyed. The list
// only grows at its end once the object is built (a component added later comes after the kept
// one), and a removal shortens it, so the list is the one last searched while its length and the
// id of its last component are the same (a new component has a new id). A kept component that
// has since been marked for destruction is looked for again, and one that is gone reads empty.
// Asked about another object than last time, it looks again.
#include <cstddef>

#include "engine/game_object.h"
#include "engine/handle.h"

namespace kits {

template <class T>
class KeptComponent {
public:
    T* get(const sw::GameObject& object) {
        const auto& list = object.components();
        const std::size_t count = list.size();
        const sw::ObjectId last = count ? list.back()->id() : sw::ObjectId{};
        if (object.id() == object_ && count == count_ && last == last_) {
            if (!found_) return nullptr;
            if (T* kept = kept_.get(); kept && !sw::GameObject::isGoing(*kept)) return kept;
        }
        T* now = object.getComponent<T>();
        kept_ = now;
        found_ = now != nullptr;
        object_ = object.id();
        count_ = count;
        last_ = last;
        return now;
    }

private:
    sw::Handle<T> kept_;
    bool found_ = false;
    sw::ObjectId object_; // none: never searched
    std::size_t count_ = 0;
    sw::ObjectId last_;
};

} // namespace kits
