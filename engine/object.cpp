#include "engine/object.h"

namespace sw {

constinit detail::ObjectTable detail::objectTable;

namespace {

// A slot at the end of the table, when none is free: out of line, so the common path (a free
// slot taken) saves and restores no registers. A scene load makes thousands of objects.
[[gnu::noinline]] uint32_t newSlot(detail::ObjectTable& t) {
    if (t.slots.empty()) t.slots.push_back({});
    t.slots.push_back({});
    return static_cast<uint32_t>(t.slots.size() - 1);
}

} // namespace

Object::Object() {
    detail::ObjectTable& t = detail::objectTable;
    uint32_t index = t.firstFree;
    if (index != 0) [[likely]] t.firstFree = t.slots[index].nextFree;
    else index = newSlot(t);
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
    slot.nextFree = t.firstFree;
    t.firstFree = id_.index;
    --t.live;
}

Object* Object::notFound(ObjectId) { return nullptr; }

} // namespace sw
