#pragma once
// A reference to a scene object, transform or component that reads as empty once its target is
// destroyed. Every reference the game keeps in a field, a list or a static is a Handle.
#include <cstddef>
#include <type_traits>

#include "engine/object.h"

namespace sw {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? target->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    // The target, or nullptr once it is gone (or if there never was one).
    T* get() const {
        static_assert(std::is_base_of_v<Object, T>, "handles name engine objects");
        return static_cast<T*>(Object::find(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    // Handles compare by what they name now: two handles to destroyed targets are equal.
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    friend struct HandleAccess; // the scene loader and cloning write ids directly
    ObjectId id_;
};

} // namespace sw
