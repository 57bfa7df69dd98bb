#include "engine/object.h"

#include <vector>

namespace sw {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is never handed out so that a zeroed id is always empty.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> free;
    std::size_t live = 0;
};

ObjectTable& table() {
    static ObjectTable instance;
    return instance;
}

} // namespace

Object::Object() {
    ObjectTable& t = table();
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
    ObjectTable& t = table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(id_.index);
    --t.live;
}

Object* Object::find(ObjectId id) {
    const ObjectTable& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() { return table().live; }

} // namespace sw
