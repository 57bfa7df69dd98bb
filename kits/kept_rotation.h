#pragma once
// A world rotation set on a transform, kept with what the set left: the local rotation it gave and
// the parent it was worked out under (which one, and its rotation). While all of them stand, setting
// the same rotation again would write the same local rotation: a component that sets a rotation
// every step asks `stands` first and skips the set.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace kits {

class KeptRotation {
public:
    // Whether setting `world` on `t` now would give the local rotation it has, the one the last
    // set left.
    bool stands(const sw::Transform& t, sw::Quat world) const;
    // Sets `world` on `t` and keeps what it left.
    void set(sw::Transform& t, sw::Quat world);

private:
    bool known_ = false;
    sw::Quat world_, localAfter_, parentRotation_;
    sw::ObjectId parent_;
};

} // namespace kits
