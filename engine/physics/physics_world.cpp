#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"

namespace sw {
namespace {

bool overlaps(const Collider& a, const Collider& b) {
    Vec3 ca = a.worldCenter(), cb = b.worldCenter();
    Vec3 ha = a.worldHalfExtents(), hb = b.worldHalfExtents();
    return std::fabs(ca.x - cb.x) <= ha.x + hb.x && std::fabs(ca.y - cb.y) <= ha.y + hb.y &&
           std::fabs(ca.z - cb.z) <= ha.z + hb.z;
}

template <class T>
void eraseHandle(std::vector<Handle<T>>& list, const T& item) {
    std::erase_if(list, [&](const Handle<T>& h) { return h.get() == &item || !h; });
}

// Slab test of a segment against a box; returns the fraction along the segment.
bool segmentHitsBox(Vec3 from, Vec3 to, Vec3 center, Vec3 half, float& fraction) {
    const float origin[3] = {from.x, from.y, from.z};
    const float delta[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
    const float lo[3] = {center.x - half.x, center.y - half.y, center.z - half.z};
    const float hi[3] = {center.x + half.x, center.y + half.y, center.z + half.z};
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (delta[i] == 0.0f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - origin[i]) / delta[i];
        float t1 = (hi[i] - origin[i]) / delta[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    fraction = enter;
    return true;
}

// Pushes a body's collider out of a solid box along the axis of least overlap.
void separate(Rigidbody& body, const Collider& mine, const Collider& solid) {
    Vec3 ca = mine.worldCenter(), cb = solid.worldCenter();
    Vec3 ha = mine.worldHalfExtents(), hb = solid.worldHalfExtents();
    float depth[3] = {ha.x + hb.x - std::fabs(ca.x - cb.x), ha.y + hb.y - std::fabs(ca.y - cb.y),
                      ha.z + hb.z - std::fabs(ca.z - cb.z)};
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (depth[i] < depth[axis]) axis = i;
    float sign = (axis == 0 ? ca.x - cb.x : axis == 1 ? ca.y - cb.y : ca.z - cb.z) >= 0.0f ? 1.0f : -1.0f;
    Vec3 push{};
    if (axis == 0) { push.x = depth[0] * sign; if (body.velocity.x * sign < 0.0f) body.velocity.x = 0.0f; }
    if (axis == 1) { push.y = depth[1] * sign; if (body.velocity.y * sign < 0.0f) body.velocity.y = 0.0f; }
    if (axis == 2) { push.z = depth[2] * sign; if (body.velocity.z * sign < 0.0f) body.velocity.z = 0.0f; }
    Transform& t = body.transform();
    t.setPosition(t.position() + push);
}

void sendEnter(Collider& to, Collider& other) {
    for (Component* c : to.gameObject().getComponents<Component>()) c->onTriggerEnter(other);
}
void sendStay(Collider& to, Collider& other) {
    for (Component* c : to.gameObject().getComponents<Component>()) c->onTriggerStay(other);
}
void sendExit(Collider& to, Collider& other) {
    for (Component* c : to.gameObject().getComponents<Component>()) c->onTriggerExit(other);
}

} // namespace

struct PhysicsWorld::Contact {
    Handle<Collider> trigger;
    Handle<Collider> other;
    bool seen = false;
};

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Rigidbody& body) {
    eraseHandle(bodies_, body);
    bodies_.emplace_back(&body);
}

void PhysicsWorld::remove(Rigidbody& body) { eraseHandle(bodies_, body); }

void PhysicsWorld::add(Collider& collider) {
    eraseHandle(colliders_, collider);
    colliders_.emplace_back(&collider);
}

void PhysicsWorld::remove(Collider& collider) {
    eraseHandle(colliders_, collider);
    endContactsOf(collider);
}

void PhysicsWorld::endContactsOf(const Collider& collider) {
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& c) {
        bool involved = c.trigger.get() == &collider || c.other.get() == &collider;
        if (involved) ended.push_back(c);
        return involved;
    });
    if (reporting_) {
        deferredExits_.insert(deferredExits_.end(), ended.begin(), ended.end());
        return;
    }
    for (Contact& c : ended) {
        Collider* trigger = c.trigger.get();
        Collider* other = c.other.get();
        if (!trigger || !other) continue;
        sendExit(*trigger, *other);
        sendExit(*other, *trigger);
    }
}

void PhysicsWorld::sendDeferredExits() {
    // An exit handler may end further contacts; they join the list and go out here too.
    for (std::size_t i = 0; i < deferredExits_.size(); ++i) {
        Contact c = deferredExits_[i];
        Collider* trigger = c.trigger.get();
        Collider* other = c.other.get();
        if (!trigger || !other) continue;
        sendExit(*trigger, *other);
        if ((trigger = c.trigger.get()) && (other = c.other.get())) sendExit(*other, *trigger);
    }
    deferredExits_.clear();
}

void PhysicsWorld::step(float dt) {
    moveBodies(dt);
    reportTriggers();
}

void PhysicsWorld::moveBodies(float dt) {
    std::vector<Handle<Rigidbody>> bodies = bodies_;
    for (const Handle<Rigidbody>& h : bodies) {
        Rigidbody* body = h.get();
        if (!body || !body->isActiveAndEnabled()) continue;
        body->integrate(dt, gravity);
        if (body->isKinematic) continue;
        for (Collider* mine : body->gameObject().getComponents<Collider>()) {
            if (mine->isTrigger || !mine->isActiveAndEnabled()) continue;
            for (const Handle<Collider>& s : colliders_) {
                Collider* solid = s.get();
                if (!solid || solid->isTrigger || solid->attachedBody() == body) continue;
                if (overlaps(*mine, *solid)) separate(*body, *mine, *solid);
            }
        }
    }
}

void PhysicsWorld::reportTriggers() {
    for (Contact& c : contacts_) c.seen = false;
    std::vector<Contact> entered;
    const std::vector<Handle<Collider>> colliders = colliders_;
    for (const Handle<Collider>& th : colliders) {
        Collider* trigger = th.get();
        if (!trigger || !trigger->isTrigger) continue;
        for (const Handle<Collider>& oh : colliders) {
            Collider* other = oh.get();
            if (!other || other == trigger) continue;
            // A contact needs a body on one side, and two triggers meet once.
            if (!trigger->attachedBody() && !other->attachedBody()) continue;
            if (other->isTrigger && other->id().index < trigger->id().index) continue;
            if (trigger->attachedBody() && trigger->attachedBody() == other->attachedBody()) continue;
            if (!overlaps(*trigger, *other)) continue;
            auto it = std::find_if(contacts_.begin(), contacts_.end(),
                                   [&](const Contact& c) { return c.trigger.get() == trigger && c.other.get() == other; });
            if (it != contacts_.end()) it->seen = true;
            else entered.push_back({trigger, other, true});
        }
    }
    // Stays and exits of the contacts we had, then the new ones. A handler may turn a collider
    // off meanwhile: contacts already reported end with an exit once the current pair of calls
    // is done, and the rest are checked as they come.
    reporting_ = true;
    auto inWorld = [](const Collider& c) { return c.isActiveAndEnabled(); };
    std::vector<Contact> current = contacts_;
    contacts_.clear();
    for (Contact& c : current) {
        Collider* trigger = c.trigger.get();
        Collider* other = c.other.get();
        if (!trigger || !other) continue;
        if (c.seen && inWorld(*trigger) && inWorld(*other)) {
            contacts_.push_back(c);
            sendStay(*trigger, *other);
            if ((trigger = c.trigger.get()) && (other = c.other.get())) sendStay(*other, *trigger);
        } else {
            sendExit(*trigger, *other);
            if ((trigger = c.trigger.get()) && (other = c.other.get())) sendExit(*other, *trigger);
        }
        sendDeferredExits();
    }
    for (Contact& c : entered) {
        Collider* trigger = c.trigger.get();
        Collider* other = c.other.get();
        if (!trigger || !other || !inWorld(*trigger) || !inWorld(*other)) continue;
        contacts_.push_back(c);
        sendEnter(*trigger, *other);
        if ((trigger = c.trigger.get()) && (other = c.other.get())) sendEnter(*other, *trigger);
        sendDeferredExits();
    }
    reporting_ = false;
}

bool PhysicsWorld::raycast(Vec3 from, Vec3 to, RaycastHit& hit, bool hitTriggers) const {
    float best = std::numeric_limits<float>::max();
    Collider* found = nullptr;
    for (const Handle<Collider>& h : colliders_) {
        Collider* c = h.get();
        if (!c || (c->isTrigger && !hitTriggers)) continue;
        float fraction = 0.0f;
        if (segmentHitsBox(from, to, c->worldCenter(), c->worldHalfExtents(), fraction) && fraction < best) {
            best = fraction;
            found = c;
        }
    }
    if (!found) return false;
    hit.collider = found;
    hit.object = &found->gameObject();
    hit.point = from + (to - from) * best;
    hit.distance = distance(from, hit.point);
    return true;
}

bool Physics::raycast(Vec3 from, Vec3 to, RaycastHit& hit, bool hitTriggers) {
    return Runtime::current().physics().raycast(from, to, hit, hitTriggers);
}

} // namespace sw
