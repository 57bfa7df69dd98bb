/*
 * Stores each pose as local values and derives the world pose from the parent chain when it is
 * needed. A change marks the transform and the fresh ones below it stale; refreshWorld() later
 * recomputes from the parent's world pose. The world-space setters convert through the parent and
 * store local values. setParent() moves the object between owners, then restores its pose if asked
 * and settles its active state.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"

namespace sw {
namespace {

Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero scale gives 0 instead of infinity, so a flattened axis maps back to local 0.
float safeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

} // namespace

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::refreshWorld() const {
    if (const Transform* p = parent()) {
        const World& up = p->world();
        // Scale, then rotate, then move: under an unrotated parent at x = 10 with scale 2, local x
        // = 3 gives 10 + 2 * 3 = 16.
        world_.position = up.position + up.rotation * scaled(up.scale, localPosition_);
        world_.rotation = up.rotation * localRotation_;
        world_.scale = scaled(up.scale, localScale_);
        // Tells the parent that a mark must descend again; otherwise its next change would stop
        // there and leave this cached pose in use.
        p->freshBelow_ = true;
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldStale_ = false;
}

void Transform::markWorldChanged() {
    // A child's refresh reads its parent's world pose first, so below a stale transform nothing is
    // fresh. Repeated changes with no refresh between them raise the version once.
    if (worldStale_) return;
    worldStale_ = true;
    ++worldVersion_;
    if (worldChangeWatch_ && owner_->collidersInWorld_ > 0) worldChangeWatch_(*owner_);
    if (!freshBelow_) return; // every child is stale already
    freshBelow_ = false;
    for (const auto& child : owner_->children_) child->transform_.markWorldChanged();
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    setLocalRotation(p ? normalized(inverse(p->rotation()) * world) : world);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * scaled(lossyScale(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 unrotated = inverse(rotation()) * (world - position());
    return {unrotated.x * safeInverse(s.x), unrotated.y * safeInverse(s.y), unrotated.z * safeInverse(s.z)};
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 direction = target - position();
    if (sqrMagnitude(direction) == 0.0f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

void Transform::translate(Vec3 delta, Space space) {
    Vec3 worldDelta = space == Space::self ? rotation() * delta : delta;
    setPosition(position() + worldDelta);
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat turn = Quat::angleAxis(degrees, axis);
    // A turn about the object's own axes multiplies on the right, one about world axes on the
    // left.
    if (space == Space::self) setLocalRotation(normalized(localRotation_ * turn));
    else setRotation(normalized(turn * rotation()));
}

std::size_t Transform::childCount() const { return owner_->children_.size(); }

Transform* Transform::child(std::size_t index) const {
    GameObject* c = owner_->child(index);
    return c ? &c->transform_ : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    GameObject* found = owner_->findChild(path);
    return found ? &found->transform_ : nullptr;
}

// The walk starts at this transform, so it counts as its own child; setParent() relies on that to
// refuse an object as its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool keepWorldPosition) {
    GameObject& object = *owner_;
    if (newParent == parent()) return;
    if (newParent && newParent->isChildOf(*this)) {
        Log::error("cannot put '" + object.path() + "' under its own descendant '" +
                   newParent->gameObject().path() + "'");
        return;
    }
    Scene* scene = newParent ? newParent->gameObject().scene_ : object.scene_;
    if (!scene || (!object.parent_ && !object.scene_)) {
        Log::error("cannot re-parent '" + object.path() + "': it is not in a loaded scene");
        return;
    }
    // Read before the move, while the old parent still defines the world pose.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();

    std::unique_ptr<GameObject> owned =
        object.parent_ ? object.parent_->releaseChild(object) : object.scene_->releaseRoot(object);
    if (newParent) {
        newParent->gameObject().adoptChild(std::move(owned));
        object.setScene(scene);
    } else {
        scene->adoptRootQuietly(std::move(owned));
        markWorldChanged();
    }
    // The colliders below may now be moved by another body.
    Collider::forgetAttachedBodies(object);
    // Local scale is left alone, so the world size can change under a parent of another scale.
    if (keepWorldPosition) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    if (Lifecycle::belongsActive(object)) Lifecycle::activate(object);
    else Lifecycle::deactivate(object);
}

} // namespace sw
