#include "engine/object.h"

namespace sw {

constinit detail::ObjectTable detail::objectTable;

Object::Object() {
    detail::ObjectTable& t = detail::objectTable;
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
    detail::ObjectTable& t = detail::objectTable;
    detail::ObjectSlot& slot = t.slots[id_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(id_.index);
    --t.live;
}

Object* Object::notFound(ObjectId) { return nullptr; }

} // namespace sw
