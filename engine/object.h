#pragma once
// Every scene object, transform and component is an Object: it owns a slot in the object table,
// and handles name it by slot and generation. Once the object is gone the slot's generation moves
// on, so every handle to it reads as empty, wherever it is stored.
#include <cstdint>

namespace sw {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object

    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The live object behind `id`, or nullptr once it has been destroyed.
    static Object* find(ObjectId id);
    // Number of live objects (for tests and diagnostics).
    static std::size_t liveCount();

private:
    ObjectId id_;
};

} // namespace sw
