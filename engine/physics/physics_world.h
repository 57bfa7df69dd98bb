#pragma once
// The physics of a run: bodies and colliders that are enabled, the fixed step, trigger contacts
// and ray casts. Each enabled collider has an entry with its world box, kept in a spatial hash,
// so that a step costs what its nearby pairs cost rather than every collider against every other.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/physics/broad_phase.h"

namespace sw {

class BoxCollider;
class Collider;
class GameObject;
class Transform;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Vec3 point{};
    float distance = 0.0f;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    Vec3 gravity{0.0f, -9.81f, 0.0f};

    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    // A collider leaving while it overlaps a trigger ends that contact with an exit.
    void remove(Collider& collider);
    // A collider freed while still listed leaves without any report.
    void drop(Collider& collider);

    // What keeps the entries current without looking at every one: a collider whose local box
    // changed, one that may be moved by another body now, and (through the transforms' watch)
    // an object whose world placement went stale.
    void shapeChanged(const Collider& collider);
    void bodyChanged(const Collider& collider);
    static void placementChanged(GameObject& object);

    // One fixed step: moves the bodies, resolves them against solid colliders, then reports
    // trigger enter, stay and exit.
    void step(float dt);

    // How many body steps so far were taken from kept moves (below) instead of being worked out.
    uint64_t keptStepsTaken() const { return keptStepsTaken_; }

    // The first collider the segment from `from` to `to` hits (triggers only when asked). The
    // answers of the last few rays are kept (KeptRay, in the source), so a ray cast again with the
    // same bits while nothing it could meet changed costs a check, not a walk.
    bool raycast(Vec3 from, Vec3 to, RaycastHit& hit, bool hitTriggers = false) const;

private:
    struct Contact;
    struct Entered;
    struct KnownPair;
    struct NearestHit;
    struct KeptRay;
    // An enabled collider as the step sees it. `order` is when it was enabled: pairs are found
    // through the hash in any order, then reported in enable order, as a plain list would.
    // What a step reads of the entries near a body comes first, so that an entry is one cache line.
    struct Entry {
        Vec3 center{}; // as worldCenter() and worldHalfExtents() give them
        Vec3 half{};
        Rigidbody* body = nullptr; // as attachedBody() gives it
        uint64_t order = 0;
        Collider* collider = nullptr; // empty: a free slot
        uint32_t livePlace = 0;
        uint32_t bodiedPlace = 0; // in bodied_, when it has a body
        bool stale = false;       // listed in stale_: the box is to be worked out again
        bool bodyUnknown = false; // listed in bodyChecks_: the body is to be looked for again
        Box box() const { return {center - half, center + half}; }
    };

    void measure(Entry& entry) const;
    void markStale(uint32_t slot) {
        Entry& e = entries_[slot];
        if (e.stale) return;
        e.stale = true;
        stale_.push_back(slot);
    }
    // The slot of the one collider in the world of an object that has just one there, from the
    // hints, or notInWorld when the hint is missing or wrong (then the components are looked at).
    uint32_t hintedSlot(const GameObject& object) const;
    void hint(const GameObject& object, uint32_t slot);
    // Works out again the boxes of the entries marked stale (a ray cast may come between steps).
    // Mostly none is: a ray cast or a body's move then costs a look at the list.
    void refreshStale() const {
        if (!stale_.empty()) refreshStaleEntries();
    }
    void refreshStaleEntries() const;
    // For the kept ray answers: the entry in `slot` was added, dropped or measured anew.
    void rayChanged(uint32_t slot) const {
        if (keptRayCount_ > 0) logRayChange(slot);
    }
    void logRayChange(uint32_t slot) const;
    void forgetKeptRays() const;
    // The kept answer of a ray with these bits, when there is one.
    KeptRay* keptRayOf(Vec3 from, Vec3 to, bool hitTriggers) const;
    // Whether the kept answer is still what a walk would give, from the changes logged since.
    bool stillHolds(KeptRay& kept) const;
    void keepRay(KeptRay* kept, Vec3 from, Vec3 to, bool hitTriggers, const NearestHit& nearest, const RaycastHit& hit) const;
    void setBody(uint32_t slot, Rigidbody* body);
    // The bodies of entries that may have a new one, and of those whose body may be going.
    void refreshBodies();
    void moveBodies(float dt);
    // A body's step from a start it has been in before, kept from then, while nothing else the
    // step reads has changed: a body resting on a box wanders by rounding through a short round
    // of heights, so after one round every step is one it has taken before.
    struct BodyStart;
    struct BodyStartHash;
    struct KeptMove;
    struct KeptMoves;
    struct BodyStep;
    // The slot of the body's one collider when its step can be kept (the body is pushed out of
    // solids by that collider alone and nothing is pending on it), else notInWorld.
    uint32_t keepableSlot(const Rigidbody& body) const;
    bool keptStillHolds(const KeptMoves& kept, const Rigidbody& body, float dt, uint32_t slot) const;
    // Takes the kept move from the body's start when there is one; false when the step must run.
    bool replayKeptMove(KeptMoves& kept, Rigidbody& body, const BodyStart& start);
    void stepAndKeep(BodyStep& entry, Rigidbody& body, float dt);
    void keepMove(KeptMoves& kept, const BodyStart& start, const Rigidbody& body);
    void stepBody(Rigidbody& body, float dt);
    void noteRead(uint32_t slot);
    // Separates `mine` when it is solid and staying.
    void separateIfSolid(Rigidbody& body, Collider& mine);
    void separateFromSolids(Rigidbody& body, Collider& mine);
    // Every contact has a body on one side, so the pairs are found around the colliders that
    // have one: what stands still far from any body costs nothing.
    void findPairs(std::vector<Entered>& entered);
    void reportTriggers();
    void endContactsOf(const Collider& collider);
    // Exits of contacts ended by a handler while a report was under way, sent once that
    // report's pair of calls is done, so each side hears enter before exit.
    void sendDeferredExits();

    std::vector<BodyStep> bodies_;
    // Counts every change of what a body's step reads of the world: a box placed, taken out,
    // moved or resized, a collider's body changed. A kept move stands while the count is the one
    // its body's last step left (the body's own moves count too, so any other change shows).
    mutable uint64_t stepChanges_ = 0; // a ray cast's refresh of the boxes counts too
    // The solid boxes a step's separation tested for their trigger flag, which game code sets
    // at any time without telling the world: kept with the move, compared before a replay.
    static constexpr uint32_t maxReads = 4;
    uint32_t readSlots_[maxReads] = {};
    uint32_t readCount_ = 0;
    bool noteReads_ = false;
    bool readsOverflowed_ = false;
    uint64_t keptStepsTaken_ = 0;
    // The boxes in the entries and the hash are a cache of the colliders' own, brought up to date
    // from stale_ by a step or a ray cast (which changes nothing else).
    mutable std::vector<Entry> entries_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> live_;    // slots in use, in no order
    std::vector<uint32_t> bodied_;  // slots whose collider has a body, in no order
    mutable std::vector<uint32_t> stale_;      // may hold freed or already refreshed slots
    std::vector<uint32_t> bodyChecks_;         // likewise
    mutable BroadPhase grid_;
    uint64_t nextOrder_ = 0;
    std::vector<Contact> contacts_;
    std::vector<Contact> deferredExits_;
    std::vector<KnownPair> known_; // scratch of findPairs
    // By the index of an object's id: the slot of its collider when it has one in the world. A
    // hint is checked against the entry before it is used, so one left over from an object that
    // went (its index taken by another) costs a look at the components, never a wrong slot.
    std::vector<uint32_t> hints_;
    bool reporting_ = false;
    // The kept ray answers, a ring of the last few, and the log of the entries changed since the
    // oldest of them (by slot; a slot logged again later is read at its last place only).
    mutable std::vector<KeptRay> keptRays_;
    mutable std::size_t nextKeptRay_ = 0;
    mutable std::size_t keptRayCount_ = 0; // in use: none, and nothing is logged
    // At this many changes logged every answer is dropped (and logging stops until a ray is kept).
    static constexpr std::size_t maxRayChanges = 256;
    mutable std::array<uint32_t, maxRayChanges> rayChanges_{};
    mutable std::size_t rayChangeCount_ = 0;
    mutable uint64_t rayChangesStart_ = 0;     // the place of rayChanges_[0] since the world began
    mutable std::vector<uint64_t> rayChangedAt_; // by slot: the place of its last log entry
};

// The facade components use.
class Physics {
public:
    static bool raycast(Vec3 from, Vec3 to, RaycastHit& hit, bool hitTriggers = false);
};

} // namespace sw
