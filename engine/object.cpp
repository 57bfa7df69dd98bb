#include "engine/object.h"

#include <vector>

namespace sw {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is never handed out so that a zeroed id is always empty; it is made with the first
// object, so the table needs no initialisation of its own and is there before any object is.
struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    std::size_t live = 0;
};

constinit ObjectTable table;

} // namespace

Object::Object() {
    ObjectTable& t = table;
    if (t.slots.empty()) t.slots.push_back({});
    uint32_t index;
    if (t.free.empty()) {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        index = t.free.back();
        t.free.pop_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = table;
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(id_.index);
    --t.live;
}

Object* Object::find(ObjectId id) {
    const ObjectTable& t = table;
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() { return table.live; }

} // namespace sw
