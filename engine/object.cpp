#include "engine/object.h"

namespace sw {

constinit detail::ObjectTable detail::objectTable;

namespace {

// The rare paths of making and freeing an object, kept out of line so the common ones (a slot
// taken from the free list, a slot put back on it) save and restore no registers: a scene load
// makes and frees thousands of objects.
[[gnu::noinline]] uint32_t newSlot(detail::ObjectTable& t) {
    if (t.slots.empty()) t.slots.push_back({});
    t.slots.push_back({});
    return static_cast<uint32_t>(t.slots.size() - 1);
}

[[gnu::noinline]] void growFreeList(detail::ObjectTable& t, uint32_t index) { t.free.push_back(index); }

} // namespace

Object::Object() {
    detail::ObjectTable& t = detail::objectTable;
    uint32_t index;
    if (!t.free.empty()) [[likely]] {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = newSlot(t);
    }
    detail::ObjectSlot& slot = t.slots[index];
    slot.object = this;
    id_ = {index, slot.generation};
    ++t.live;
}

Object::~Object() {
    detail::ObjectTable& t = detail::objectTable;
    detail::ObjectSlot& slot = t.slots[id_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    if (t.free.size() < t.free.capacity()) [[likely]] t.free.push_back(id_.index);
    else growFreeList(t, id_.index);
    --t.live;
}

Object* Object::notFound(ObjectId) { return nullptr; }

} // namespace sw
