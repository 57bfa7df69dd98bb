#pragma once
// Every scene object, transform and component is an Object: it owns a slot in the object table,
// and handles name it by slot and generation. Once the object is gone the slot's generation moves
// on, so every handle to it reads as empty, wherever it is stored.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sw {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object

    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

namespace detail {

// The object table: a slot per object, its generation moving on when the object goes. Slot 0 is
// made with the first object and never handed out, and its generation stays 1, so a zeroed id
// (generation 0) never matches it. It needs no initialisation of its own, so it is there before
// any object is. Free slots are chained through the slots themselves, the last freed first (0
// ends the chain), so making and freeing an object touches only its own slot.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0; // while free: the slot freed before it
};
struct ObjectTable {
    std::vector<ObjectSlot> slots;
    uint32_t firstFree = 0;
    std::size_t live = 0;
};
extern constinit ObjectTable objectTable; // in object.cpp

} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The live object behind `id`, or nullptr once it has been destroyed. Inline: every
    // handle's read is one, and the game reads handles all through a frame.
    static Object* find(ObjectId id);
    // Number of live objects (for tests and diagnostics).
    static std::size_t liveCount();

private:
    // An id that names no live object (empty, or its object gone). Out of line, so that the
    // compiler does not see a null where code dereferences a handle it knows to be set.
    static Object* notFound(ObjectId id);

    ObjectId id_;
};

inline Object* Object::find(ObjectId id) {
    const detail::ObjectTable& t = detail::objectTable;
    if (id.index < t.slots.size()) {
        const detail::ObjectSlot& slot = t.slots[id.index];
        if (slot.generation == id.generation) return slot.object;
    }
    return notFound(id);
}

inline std::size_t Object::liveCount() { return detail::objectTable.live; }

} // namespace sw
