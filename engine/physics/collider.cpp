/*
 * Places a collider's box in world space, finds the body that moves it, and reports changes to the
 * physics world. Enabling registers an entry there and disabling removes it. In between, changes
 * of shape or body are only flagged, and the world reads the collider again at its next refresh.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"

namespace sw {

SW_REGISTER_COMPONENT(Collider)
SW_REGISTER_COMPONENT(BoxCollider)

Collider::~Collider() {
    // Unlike remove(), drop() sends no trigger exits, so no handler is handed a collider under
    // destruction.
    if (worldSlot_ != notInWorld && Runtime::exists()) Runtime::current().physics().drop(*this);
}

namespace {

Vec3 halfExtentsOf(Vec3 scale, Vec3 size) {
    // Mirrored scales still give positive halves: scale -2 with size 3 gives 3.
    return {std::fabs(scale.x * size.x) * 0.5f, std::fabs(scale.y * size.y) * 0.5f, std::fabs(scale.z * size.z) * 0.5f};
}

} // namespace

Vec3 Collider::worldCenter() const { return transform().transformPoint(localCenter()); }

Vec3 Collider::worldHalfExtents() const { return halfExtentsOf(transform().lossyScale(), localSize()); }

void Collider::worldBox(Vec3& center, Vec3& halfExtents) const {
    const Transform& t = transform();
    center = t.transformPoint(localCenter());
    halfExtents = halfExtentsOf(t.lossyScale(), localSize());
}

Rigidbody* Collider::attachedBody() const {
    if (bodyKnown_) {
        // Generation 0 is a kept "no body"; a body that has gone fails get() below and is searched
        // for again.
        if (body_.id().generation == 0) return nullptr;
        if (Rigidbody* body = body_.get(); body && !GameObject::isGoing(*body)) return body;
    }
    Rigidbody* found = findAttachedBody();
    body_ = found;
    bodyKnown_ = true;
    return found;
}

Rigidbody* Collider::findAttachedBody() const {
    // Starts at the collider's own object, so the nearest body wins.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody* body = o->getComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::forgetAttachedBodies(GameObject& root) {
    for (Collider* c : root.getComponents<Collider>()) {
        c->bodyKnown_ = false;
        // Only queues the slot; refreshBodies() does the search at the next step.
        if (c->worldSlot_ != notInWorld && Runtime::exists()) Runtime::current().physics().bodyChanged(*c);
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) forgetAttachedBodies(*root.child(i));
}

void Collider::shapeChanged() {
    if (worldSlot_ != notInWorld && Runtime::exists()) Runtime::current().physics().shapeChanged(*this);
}

void BoxCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    shapeChanged();
}

void Collider::onEnabled() { Runtime::current().physics().add(*this); }
void Collider::onDisabled() { Runtime::current().physics().remove(*this); }

} // namespace sw
