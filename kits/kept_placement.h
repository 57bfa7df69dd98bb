#pragma once
// A world position and rotation set on a transform every step (a camera hovering over what it
// follows), kept with what the last set worked out from, so that a set that would change nothing
// skips turning the world value into its parent's space.
//
// Transform::setPosition (setRotation) works out the local value from the parent's world
// placement and the world value, and a local value with the same bits as the one the transform
// has marks nothing. So while the transform hangs under the same parent, the parent's placement
// stands (its world version is the one read at the last set), the world value has the same bits
// and the transform's local value is still the one that set left, the set would leave everything
// as it is: it is skipped, whichever transform it is. Anything else (the transform or its parent
// moved from outside, another parent) sets it as Transform does.
#include <cstdint>

#include "engine/game_object.h"
#include "engine/same_bits.h"
#include "engine/transform.h"

namespace kits {

class KeptPlacement {
public:
    void setPosition(sw::Transform& t, sw::Vec3 world) {
        set<&sw::Transform::setPosition, &sw::Transform::localPosition>(position_, t, world);
    }
    void setRotation(sw::Transform& t, sw::Quat world) {
        set<&sw::Transform::setRotation, &sw::Transform::localRotation>(rotation_, t, world);
    }

private:
    // Where the last set left a transform, and what it was set from.
    template <class Value>
    struct LastSet {
        bool known = false;
        sw::ObjectId parent; // empty for a transform at the root
        uint32_t parentVersion = 0;
        Value world{};
        Value local{};
    };

    // The setter and the local value's getter as template arguments, so that the getter is read
    // in line.
    template <auto setWorld, auto local, class Value>
    static void set(LastSet<Value>& last, sw::Transform& t, Value world) {
        const sw::GameObject* above = t.gameObject().parent(); // Transform::parent(), read in line
        const sw::Transform* parent = above ? &above->transform() : nullptr;
        const sw::ObjectId parentId = parent ? parent->id() : sw::ObjectId{};
        const uint32_t parentVersion = parent ? parent->worldVersion() : 0;
        if (last.known && last.parent == parentId && last.parentVersion == parentVersion &&
            sw::sameBits(last.world, world) && sw::sameBits(last.local, (t.*local)()))
            return;
        (t.*setWorld)(world);
        // Reading the parent's placement for the set leaves its version as it was.
        last = {true, parentId, parentVersion, world, (t.*local)()};
    }

    LastSet<sw::Vec3> position_;
    LastSet<sw::Quat> rotation_;
};

} // namespace kits
