#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/segment_slabs.h"
#include "engine/runtime.h"

namespace sw {
namespace {


// The same test on the centres and half sizes kept in the entries.
bool overlaps(Vec3 ca, Vec3 ha, Vec3 cb, Vec3 hb) {
    return std::fabs(ca.x - cb.x) <= ha.x + hb.x && std::fabs(ca.y - cb.y) <= ha.y + hb.y &&
           std::fabs(ca.z - cb.z) <= ha.z + hb.z;
}

// Whether a component of a type other than a box is a collider: a cast once per type, then a
// look-up.
bool isOtherCollider(const Component& c) {
    static std::vector<std::pair<const TypeInfo*, bool>> known;
    const TypeInfo* type = &c.type();
    for (const auto& [t, yes] : known)
        if (t == type) return yes;
    const bool yes = dynamic_cast<const Collider*>(&c) != nullptr;
    known.emplace_back(type, yes);
    return yes;
}

// Whether a component is a collider, by its type (boxes, by far the most common, first).
inline bool isCollider(const Component& c) {
    static const TypeInfo* const box = &typeInfoOf<BoxCollider>();
    return &c.type() == box || isOtherCollider(c);
}

// Pushes a body's collider (centre `ca`, half size `ha`) out of a solid box along the axis of
// least overlap.
void separate(Rigidbody& body, Vec3 ca, Vec3 ha, Vec3 cb, Vec3 hb) {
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

struct PhysicsWorld::Entered {
    uint64_t triggerOrder;
    uint64_t otherOrder;
    Contact contact;
};

// A contact we had, by its pair of colliders, for finding it again among the pairs of a step.
struct PhysicsWorld::KnownPair {
    uint64_t trigger = 0;
    uint64_t other = 0;
    std::size_t contact = 0;
    friend bool operator<(const KnownPair& a, const KnownPair& b) {
        if (a.trigger != b.trigger) return a.trigger < b.trigger;
        if (a.other != b.other) return a.other < b.other;
        return a.contact < b.contact;
    }
};

// Where a body was, local to its parent, and how it moved, at the start of a step: with the rest
// of what the step reads unchanged, the same start gives the same end.
struct PhysicsWorld::BodyStart {
    Vec3 position{};
    Quat rotation{};
    Vec3 velocity{};
    Vec3 angularVelocity{};
    friend bool operator==(const BodyStart& a, const BodyStart& b) {
        static_assert(sizeof(BodyStart) == 13 * sizeof(float), "compared by their bits: no padding");
        return sameBits(a, b);
    }
};

struct PhysicsWorld::BodyStartHash {
    std::size_t operator()(const BodyStart& start) const {
        uint32_t words[13];
        std::memcpy(words, &start, sizeof words);
        uint64_t h = 1469598103934665603ull;
        for (uint32_t w : words) h = (h ^ w) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct PhysicsWorld::KeptMove {
    BodyStart end;
    uint32_t readSlots[maxReads] = {};
    bool readTrigger[maxReads] = {};
    uint32_t readCount = 0;
};

// Every kept move of a body, with what they all read besides its start.
struct PhysicsWorld::KeptMoves {
    float dt = 0.0f;
    Vec3 gravity{};
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    int constraints = 0;
    bool useGravity = false;
    uint32_t slot = 0;            // of the body's collider
    uint64_t worldChanges = 0;    // stepChanges_ when the body's last step ended
    uint32_t placement = 0;       // its transform's world version then
    std::unordered_map<BodyStart, KeptMove, BodyStartHash> moves;
};

struct PhysicsWorld::BodyStep {
    Handle<Rigidbody> body;
    std::unique_ptr<KeptMoves> kept;
};

namespace {

uint64_t keyOf(ObjectId id) { return (uint64_t{id.generation} << 32) | id.index; }

} // namespace

void PhysicsWorld::add(Rigidbody& body) {
    remove(body);
    bodies_.push_back({Handle<Rigidbody>(&body), nullptr});
}

void PhysicsWorld::remove(Rigidbody& body) {
    std::erase_if(bodies_, [&](const BodyStep& b) { return b.body.get() == &body || !b.body; });
}

void PhysicsWorld::add(Collider& collider) {
    drop(collider); // enabled again: it moves to the end of the order
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    ++stepChanges_;
    Entry& e = entries_[slot];
    e = Entry{};
    e.collider = &collider;
    e.order = nextOrder_++;
    e.livePlace = static_cast<uint32_t>(live_.size());
    live_.push_back(slot);
    collider.worldSlot_ = slot;
    ++collider.gameObject().collidersInWorld_;
    measure(e);
    grid_.insert(slot, e.box());
    rayChanged(slot);
    setBody(slot, collider.attachedBody());
    hint(collider.gameObject(), slot);
}

void PhysicsWorld::drop(Collider& collider) {
    const uint32_t slot = collider.worldSlot_;
    if (slot == Collider::notInWorld) return;
    ++stepChanges_;
    Entry& e = entries_[slot];
    grid_.erase(slot);
    rayChanged(slot);
    setBody(slot, nullptr);
    const uint32_t last = live_.back();
    live_[e.livePlace] = last;
    entries_[last].livePlace = e.livePlace;
    live_.pop_back();
    e.collider = nullptr;
    freeSlots_.push_back(slot);
    collider.worldSlot_ = Collider::notInWorld;
    --collider.gameObject().collidersInWorld_;
}

void PhysicsWorld::remove(Collider& collider) {
    drop(collider);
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

// --- Keeping the entries current --------------------------------------------------------------

void PhysicsWorld::measure(Entry& e) const {
    e.collider->worldBox(e.center, e.half);
}

void PhysicsWorld::hint(const GameObject& object, uint32_t slot) {
    const uint32_t index = object.id().index;
    if (index >= hints_.size()) hints_.resize(std::max<std::size_t>(index + 1, 2 * hints_.size()), Collider::notInWorld);
    hints_[index] = slot;
}

inline uint32_t PhysicsWorld::hintedSlot(const GameObject& object) const {
    const uint32_t index = object.id().index;
    if (object.collidersInWorld_ != 1 || index >= hints_.size()) return Collider::notInWorld;
    const uint32_t slot = hints_[index];
    if (slot >= entries_.size()) return Collider::notInWorld;
    // Every entry with a collider is in the world, so the object's one there is this one.
    const Collider* c = entries_[slot].collider;
    return c && &c->gameObject() == &object ? slot : Collider::notInWorld;
}

void PhysicsWorld::shapeChanged(const Collider& collider) {
    if (collider.worldSlot_ != Collider::notInWorld) markStale(collider.worldSlot_);
}

// Only objects with colliders in the world are reported, once each time their placement goes
// stale (a transform that is stale already says nothing more until it is read again, and
// measuring the box reads it).
void PhysicsWorld::placementChanged(GameObject& object) {
    if (!Runtime::exists()) return;
    PhysicsWorld& world = Runtime::current().physics();
    if (const uint32_t slot = world.hintedSlot(object); slot != Collider::notInWorld) return world.markStale(slot);
    uint32_t left = object.collidersInWorld_;
    const bool one = left == 1;
    for (const auto& c : object.components()) {
        if (!isCollider(*c)) continue;
        const auto& collider = static_cast<const Collider&>(*c);
        if (collider.worldSlot_ == Collider::notInWorld) continue;
        world.markStale(collider.worldSlot_);
        if (one) world.hint(object, collider.worldSlot_);
        if (--left == 0) return;
    }
}

void PhysicsWorld::refreshStaleEntries() const {
    // Measuring reads transforms only, so nothing joins the list meanwhile.
    for (uint32_t slot : stale_) {
        Entry& e = entries_[slot];
        if (!e.stale) continue;
        e.stale = false;
        if (!e.collider) continue;
        const Vec3 center = e.center, half = e.half;
        measure(e);
        if (!sameBits(center, e.center) || !sameBits(half, e.half)) ++stepChanges_;
        grid_.update(slot, e.box());
        rayChanged(slot);
    }
    stale_.clear();
}

void PhysicsWorld::bodyChanged(const Collider& collider) {
    const uint32_t slot = collider.worldSlot_;
    if (slot == Collider::notInWorld || entries_[slot].bodyUnknown) return;
    entries_[slot].bodyUnknown = true;
    bodyChecks_.push_back(slot);
}

void PhysicsWorld::setBody(uint32_t slot, Rigidbody* body) {
    Entry& e = entries_[slot];
    if (e.body != body) ++stepChanges_;
    if ((e.body != nullptr) != (body != nullptr)) {
        if (body) {
            e.bodiedPlace = static_cast<uint32_t>(bodied_.size());
            bodied_.push_back(slot);
        } else {
            const uint32_t last = bodied_.back();
            bodied_[e.bodiedPlace] = last;
            entries_[last].bodiedPlace = e.bodiedPlace;
            bodied_.pop_back();
        }
    }
    e.body = body;
}

// A collider's body changes when a body is added above it or it moves to another parent (both
// reported), or when the body it has goes: the colliders with a body are asked each step.
void PhysicsWorld::refreshBodies() {
    for (uint32_t slot : bodyChecks_) {
        Entry& e = entries_[slot];
        if (!e.bodyUnknown) continue;
        e.bodyUnknown = false;
        if (e.collider) setBody(slot, e.collider->attachedBody());
    }
    bodyChecks_.clear();
    // From the end: an entry that loses its body swaps in one already asked.
    for (std::size_t i = bodied_.size(); i-- > 0;) {
        const uint32_t slot = bodied_[i];
        Rigidbody* body = entries_[slot].collider->attachedBody();
        if (body != entries_[slot].body) setBody(slot, body);
    }
}

// --- The step --------------------------------------------------------------------------------

// Game code moves objects, resizes boxes, adds bodies and turns triggers on and off between
// steps: a step starts from what every collider is now. Whether a collider is a trigger is read
// where it is needed, from the collider itself.
void PhysicsWorld::step(float dt) {
    refreshStale();
    refreshBodies();
    moveBodies(dt);
    reportTriggers();
}

// Moving a body runs no game code (transforms only report to this world), so the list of bodies
// stays as it is meanwhile.
void PhysicsWorld::moveBodies(float dt) {
    for (BodyStep& entry : bodies_) {
        Rigidbody* body = entry.body.get();
        if (!body || !body->isActiveAndEnabled()) continue;
        stepAndKeep(entry, *body, dt);
    }
}

uint32_t PhysicsWorld::keepableSlot(const Rigidbody& body) const {
    const Vec3 none{};
    if (body.isKinematic || body.hasMoveTarget_ || !sameBits(body.force_, none) || !sameBits(body.torque_, none))
        return Collider::notInWorld;
    const uint32_t slot = hintedSlot(body.gameObject());
    if (slot == Collider::notInWorld) return slot;
    const Collider& mine = *entries_[slot].collider;
    if (GameObject::isGoing(mine) || mine.isTrigger || !mine.isActiveAndEnabled()) return Collider::notInWorld;
    return slot;
}

bool PhysicsWorld::keptStillHolds(const KeptMoves& kept, const Rigidbody& body, float dt, uint32_t slot) const {
    return kept.worldChanges == stepChanges_ && kept.placement == body.transform().worldVersion() &&
           kept.slot == slot && sameBits(kept.dt, dt) && sameBits(kept.gravity, gravity) &&
           sameBits(kept.mass, body.mass) && sameBits(kept.drag, body.drag) &&
           sameBits(kept.angularDrag, body.angularDrag) && kept.constraints == body.constraints &&
           kept.useGravity == body.useGravity;
}

bool PhysicsWorld::replayKeptMove(KeptMoves& kept, Rigidbody& body, const BodyStart& start) {
    const auto it = kept.moves.find(start);
    if (it == kept.moves.end()) return false;
    const KeptMove& move = it->second;
    for (uint32_t i = 0; i < move.readCount; ++i)
        if (entries_[move.readSlots[i]].collider->isTrigger != move.readTrigger[i]) return false;
    body.velocity = move.end.velocity;
    body.angularVelocity = move.end.angularVelocity;
    Transform& t = body.transform();
    t.setLocalPosition(move.end.position);
    t.setLocalRotation(move.end.rotation);
    refreshStale();
    ++keptStepsTaken_;
    return true;
}

void PhysicsWorld::stepAndKeep(BodyStep& entry, Rigidbody& body, float dt) {
    const uint32_t slot = keepableSlot(body);
    if (slot == Collider::notInWorld) {
        entry.kept.reset();
        return stepBody(body, dt);
    }
    Transform& t = body.transform();
    const BodyStart start{t.localPosition(), t.localRotation(), body.velocity, body.angularVelocity};
    KeptMoves* kept = entry.kept.get();
    const bool holds = kept && keptStillHolds(*kept, body, dt, slot);
    if (!holds || !replayKeptMove(*kept, body, start)) {
        readCount_ = 0;
        readsOverflowed_ = false;
        noteReads_ = true;
        stepBody(body, dt);
        noteReads_ = false;
        if (!kept) kept = (entry.kept = std::make_unique<KeptMoves>()).get();
        // Something else changed since the body's last step (in a world of several moving bodies,
        // every step): the moves start again from the next step, and none is kept from this one,
        // so a body that will not find a kept start costs no table entry a step.
        if (holds) {
            keepMove(*kept, start, body);
        } else {
            // The reads are set one by one and the table emptied only when it holds moves: in a
            // busy world this runs for every body at every step.
            kept->dt = dt;
            kept->gravity = gravity;
            kept->mass = body.mass;
            kept->drag = body.drag;
            kept->angularDrag = body.angularDrag;
            kept->constraints = body.constraints;
            kept->useGravity = body.useGravity;
            kept->slot = slot;
            if (!kept->moves.empty()) kept->moves.clear();
        }
    }
    kept->worldChanges = stepChanges_;
    kept->placement = t.worldVersion();
}

void PhysicsWorld::keepMove(KeptMoves& kept, const BodyStart& start, const Rigidbody& body) {
    if (readsOverflowed_) return;
    // The moves kept all read the same world: a round of a resting body is short, so a table
    // grown past it belongs to a body still moving.
    constexpr std::size_t mostMoves = 256;
    if (kept.moves.size() >= mostMoves) kept.moves.clear();
    KeptMove& move = kept.moves[start];
    const Transform& t = body.transform();
    move.end = {t.localPosition(), t.localRotation(), body.velocity, body.angularVelocity};
    move.readCount = readCount_;
    for (uint32_t i = 0; i < readCount_; ++i) {
        move.readSlots[i] = readSlots_[i];
        move.readTrigger[i] = entries_[readSlots_[i]].collider->isTrigger;
    }
}

void PhysicsWorld::noteRead(uint32_t slot) {
    if (readCount_ == maxReads) {
        readsOverflowed_ = true;
        return;
    }
    readSlots_[readCount_++] = slot;
}

void PhysicsWorld::stepBody(Rigidbody& body, float dt) {
    body.integrate(dt, gravity);
    refreshStale();
    if (body.isKinematic) return;
    // Only the body's own object's solid boxes are pushed out, in component order; the look
    // ends at the last of its colliders in the world (an object with one there is hinted).
    GameObject& object = body.gameObject();
    if (const uint32_t slot = hintedSlot(object); slot != Collider::notInWorld)
        return separateIfSolid(body, *entries_[slot].collider);
    uint32_t left = object.collidersInWorld_;
    for (std::size_t i = 0; left > 0 && i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (!isCollider(c)) continue;
        auto& mine = static_cast<Collider&>(c);
        if (mine.worldSlot_ == Collider::notInWorld) continue;
        --left;
        separateIfSolid(body, mine);
    }
}

void PhysicsWorld::separateIfSolid(Rigidbody& body, Collider& mine) {
    if (GameObject::isGoing(mine) || mine.isTrigger || !mine.isActiveAndEnabled()) return;
    separateFromSolids(body, mine);
}

// Pushes `mine` out of each solid box it overlaps, in enable order. A push moves the box, so the
// neighbours are asked again, for the solids after the one just left.
void PhysicsWorld::separateFromSolids(Rigidbody& body, Collider& mine) {
    bool pushed = false;
    uint64_t lastOrder = 0;
    for (;;) {
        const Entry& self = entries_[mine.worldSlot_];
        const std::span<const uint32_t> nearby = grid_.queryAround(mine.worldSlot_);
        // The overlapping solid enabled first (after the one just left).
        const Entry* hit = nullptr;
        for (uint32_t slot : nearby) {
            const Entry& e = entries_[slot];
            if (e.body == &body || (pushed && e.order <= lastOrder)) continue;
            if (hit && e.order >= hit->order) continue;
            if (!overlaps(self.center, self.half, e.center, e.half)) continue;
            if (noteReads_) noteRead(slot);
            if (!e.collider->isTrigger) hit = &e;
        }
        if (!hit) return;
        const uint64_t order = hit->order;
        // The entries are as the colliders are now: every stale one was measured again.
        separate(body, self.center, self.half, hit->center, hit->half);
        refreshStale();
        pushed = true;
        lastOrder = order;
    }
}

void PhysicsWorld::findPairs(std::vector<Entered>& entered) {
    // Sorted by pair, a pair listed twice found at its first contact.
    known_.clear();
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        contacts_[i].seen = false;
        known_.push_back({keyOf(contacts_[i].trigger.id()), keyOf(contacts_[i].other.id()), i});
    }
    std::sort(known_.begin(), known_.end());
    // The pair of a trigger and a collider it touches, found from either side.
    auto consider = [&](uint32_t triggerSlot, uint32_t otherSlot) {
        const Entry& t = entries_[triggerSlot];
        const Entry& o = entries_[otherSlot];
        if (t.body && t.body == o.body) return;
        // Two triggers meet once.
        if (o.collider->isTrigger && o.collider->id().index < t.collider->id().index) return;
        const KnownPair pair{keyOf(t.collider->id()), keyOf(o.collider->id()), 0};
        const auto it = std::lower_bound(known_.begin(), known_.end(), pair);
        if (it != known_.end() && it->trigger == pair.trigger && it->other == pair.other) contacts_[it->contact].seen = true;
        else entered.push_back({t.order, o.order, {t.collider, o.collider, true}});
    };
    // A pair of two colliders with bodies is found around the trigger's.
    for (uint32_t slot : bodied_) {
        const bool trigger = entries_[slot].collider->isTrigger;
        const Entry& b = entries_[slot];
        for (uint32_t otherSlot : grid_.queryAround(slot)) {
            const Entry& o = entries_[otherSlot];
            // The test is the same either way round; the trigger flags are read only for boxes
            // that touch.
            if (otherSlot == slot || !overlaps(b.center, b.half, o.center, o.half)) continue;
            if (trigger) consider(slot, otherSlot);
            if (!o.body && o.collider->isTrigger) consider(otherSlot, slot);
        }
    }
    // New contacts go out in enable order of the trigger, then of the other side.
    std::sort(entered.begin(), entered.end(), [](const Entered& a, const Entered& b) {
        return a.triggerOrder != b.triggerOrder ? a.triggerOrder < b.triggerOrder : a.otherOrder < b.otherOrder;
    });
}

void PhysicsWorld::reportTriggers() {
    std::vector<Entered> entered;
    findPairs(entered);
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
    for (Entered& e : entered) {
        Contact& c = e.contact;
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

// Of the boxes the walk along the segment meets, the nearest hit; at equal distance the collider
// enabled first, whatever order the cells give them in. The slab test reads the entry alone; the
// trigger flag (the collider's own, which game code sets at any time) is read only for a box that
// would be the nearest so far. The triggers passed over that way are noted for the kept answer:
// they are every trigger that would be hit before the answer, were it solid.
struct PhysicsWorld::NearestHit final : BroadPhase::SegmentVisitor {
    static constexpr int maxTriggers = 4;

    NearestHit(const std::vector<Entry>& entriesNow, Vec3 start, Vec3 end, bool triggersToo)
        : entries(entriesNow), slabs(start, end), hitTriggers(triggersToo) {}

    void meet(uint32_t slot) override {
        const Entry& e = entries[slot];
        float fraction = 0.0f;
        if (!slabs.hits(e.center, e.half, fraction)) return;
        if (found && (fraction > nearest || (fraction == nearest && e.order > order))) return;
        Collider* c = e.collider;
        if (c->isTrigger && !hitTriggers) return passTrigger(slot, e.order);
        nearest = fraction;
        order = e.order;
        found = c;
        foundSlot = slot;
    }

    void passTrigger(uint32_t slot, uint64_t triggerOrder) {
        if (triggers < maxTriggers) {
            triggerSlots[triggers] = slot;
            triggerOrders[triggers] = triggerOrder;
        }
        ++triggers;
    }

    const std::vector<Entry>& entries;
    const SegmentSlabs slabs;
    const bool hitTriggers;
    uint64_t order = 0;
    Collider* found = nullptr;
    uint32_t foundSlot = 0;
    int triggers = 0; // passed over (more than maxTriggers: too many to keep the answer)
    uint32_t triggerSlots[maxTriggers] = {};
    uint64_t triggerOrders[maxTriggers] = {};
};

// The answer of a ray, kept with its bits: an aim line is cast again with the same ends frame
// after frame while the gun holds still. Entries are known by slot and enable order, so one that
// went (or whose slot was taken again) is never read as the collider it was.
struct PhysicsWorld::KeptRay {
    Vec3 from{};
    Vec3 to{};
    bool hitTriggers = false;
    bool used = false;
    bool found = false;
    RaycastHit hit;
    float fraction = 0.0f;
    uint32_t slot = 0;
    uint64_t order = 0;
    uint64_t checkedUpTo = 0; // the changes logged before this place are taken into account
    int triggers = 0;
    uint32_t triggerSlots[NearestHit::maxTriggers] = {};
    uint64_t triggerOrders[NearestHit::maxTriggers] = {};
};

// Made and taken down where the kept rays' type is complete (the world holds a list of them).
PhysicsWorld::PhysicsWorld() {
    Transform::setWorldChangeWatch(&PhysicsWorld::placementChanged);
}

PhysicsWorld::~PhysicsWorld() {
    for (uint32_t slot : live_) {
        Collider& c = *entries_[slot].collider;
        c.worldSlot_ = Collider::notInWorld;
        --c.gameObject().collidersInWorld_;
    }
}

namespace {

// The rays kept: two guns' aim lines, each swaying through a few placements as the idle
// animation and the body's rest on the ground repeat.
constexpr std::size_t keptRays = 8;

} // namespace

void PhysicsWorld::logRayChange(uint32_t slot) const {
    if (rayChangeCount_ == maxRayChanges) return forgetKeptRays();
    if (slot >= rayChangedAt_.size()) rayChangedAt_.resize(std::max<std::size_t>(slot + 1, entries_.size()), 0);
    rayChangedAt_[slot] = rayChangesStart_ + rayChangeCount_;
    rayChanges_[rayChangeCount_++] = slot;
}

void PhysicsWorld::forgetKeptRays() const {
    for (KeptRay& k : keptRays_) k.used = false;
    keptRayCount_ = 0;
    rayChangesStart_ += rayChangeCount_;
    rayChangeCount_ = 0;
}

PhysicsWorld::KeptRay* PhysicsWorld::keptRayOf(Vec3 from, Vec3 to, bool hitTriggers) const {
    if (keptRayCount_ == 0) return nullptr;
    for (KeptRay& k : keptRays_)
        if (k.used && k.hitTriggers == hitTriggers && sameBits(k.from, from) && sameBits(k.to, to)) return &k;
    return nullptr;
}

// The answer stands while no entry logged since could change it: the hit is not among them, and
// none of them now lies on the segment before the hit (a box that moved off the segment, or was
// dropped, was not the answer anyway). The trigger flags are read as they are now: the hit is
// still solid, and the triggers passed over before it still triggers.
bool PhysicsWorld::stillHolds(KeptRay& kept) const {
    const uint64_t end = rayChangesStart_ + rayChangeCount_;
    if (kept.checkedUpTo < rayChangesStart_) return false;
    std::optional<SegmentSlabs> slabs;
    for (uint64_t at = kept.checkedUpTo; at < end; ++at) {
        const uint32_t slot = rayChanges_[at - rayChangesStart_];
        if (rayChangedAt_[slot] != at) continue; // read at its last place
        if (kept.found && slot == kept.slot) return false;
        const Entry& e = entries_[slot];
        if (!e.collider) continue;
        if (!slabs) slabs.emplace(kept.from, kept.to);
        float fraction = 0.0f;
        if (!slabs->hits(e.center, e.half, fraction)) continue;
        if (kept.found && (fraction > kept.fraction || (fraction == kept.fraction && e.order > kept.order))) continue;
        return false;
    }
    if (!kept.hitTriggers) {
        if (kept.found && entries_[kept.slot].collider->isTrigger) return false;
        for (int i = 0; i < kept.triggers; ++i) {
            const Entry& e = entries_[kept.triggerSlots[i]];
            if (e.collider && e.order == kept.triggerOrders[i] && !e.collider->isTrigger) return false;
        }
    }
    kept.checkedUpTo = end;
    return true;
}

void PhysicsWorld::keepRay(KeptRay* kept, Vec3 from, Vec3 to, bool hitTriggers, const NearestHit& nearest,
                           const RaycastHit& hit) const {
    if (!kept) {
        if (keptRays_.size() < keptRays) keptRays_.resize(keptRays);
        kept = &keptRays_[nextKeptRay_];
        nextKeptRay_ = (nextKeptRay_ + 1) % keptRays;
        if (kept->used) --keptRayCount_;
        kept->used = false;
    }
    if (nearest.triggers > NearestHit::maxTriggers) {
        // Too many triggers to watch: the ray is walked each time.
        if (kept->used) --keptRayCount_;
        kept->used = false;
        return;
    }
    if (!kept->used) ++keptRayCount_;
    *kept = KeptRay{};
    kept->used = true;
    kept->from = from;
    kept->to = to;
    kept->hitTriggers = hitTriggers;
    kept->found = nearest.found != nullptr;
    if (kept->found) kept->hit = hit;
    kept->fraction = nearest.nearest;
    kept->slot = nearest.foundSlot;
    kept->order = nearest.order;
    kept->checkedUpTo = rayChangesStart_ + rayChangeCount_;
    kept->triggers = nearest.triggers;
    std::copy_n(nearest.triggerSlots, nearest.triggers, kept->triggerSlots);
    std::copy_n(nearest.triggerOrders, nearest.triggers, kept->triggerOrders);
}

bool PhysicsWorld::raycast(Vec3 from, Vec3 to, RaycastHit& hit, bool hitTriggers) const {
    refreshStale();
    KeptRay* kept = keptRayOf(from, to, hitTriggers);
    if (kept && stillHolds(*kept)) {
        if (kept->found) hit = kept->hit;
        return kept->found;
    }
    // The cells come in the order the segment reaches them, so the walk stops once the nearest
    // hit is nearer than the rest.
    NearestHit nearest(entries_, from, to, hitTriggers);
    BroadPhase::SegmentWalk(grid_, from, to).run(nearest);
    RaycastHit found;
    if (nearest.found) {
        found.collider = nearest.found;
        found.object = &nearest.found->gameObject();
        found.point = from + (to - from) * nearest.nearest;
        found.distance = distance(from, found.point);
    }
    keepRay(kept, from, to, hitTriggers, nearest, found);
    if (!nearest.found) return false;
    hit = found;
    return true;
}

bool Physics::raycast(Vec3 from, Vec3 to, RaycastHit& hit, bool hitTriggers) {
    return Runtime::current().physics().raycast(from, to, hit, hitTriggers);
}

} // namespace sw
