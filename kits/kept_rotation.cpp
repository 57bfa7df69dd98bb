/*
 * Remembers what the last set wrote and under which parent, so that a caller can skip a set that
 * would change nothing.
 */
#include "kits/kept_rotation.h"

#include "engine/same_bits.h"

namespace kits {

namespace {

struct ParentTurn {
    sw::ObjectId parent;
    sw::Quat rotation;
};

ParentTurn parentTurn(const sw::Transform& t) {
    const sw::Transform* parent = t.parent();
    // At the root the parent is an empty id with no turn, so a later move under a parent shows up
    // as a different id.
    if (!parent) return {{}, sw::Quat::identity()};
    return {parent->id(), parent->rotation()};
}

} // namespace

bool KeptRotation::stands(const sw::Transform& t, sw::Quat world) const {
    // The parent's rotation is read only once these checks have passed.
    if (!known_ || !sw::sameBits(world, world_) || !sw::sameBits(t.localRotation(), localAfter_)) return false;
    const ParentTurn now = parentTurn(t);
    return now.parent == parent_ && sw::sameBits(now.rotation, parentRotation_);
}

void KeptRotation::set(sw::Transform& t, sw::Quat world) {
    t.setRotation(world);
    const ParentTurn after = parentTurn(t);
    known_ = true;
    world_ = world;
    // Read back from the transform, so that stands compares with the very bits it holds.
    localAfter_ = t.localRotation();
    parent_ = after.parent;
    parentRotation_ = after.rotation;
}

} // namespace kits
