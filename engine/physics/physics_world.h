#pragma once
// The physics of a run: bodies and colliders that are enabled, the fixed step, trigger contacts
// and ray casts. Each enabled collider has an entry with its world box, kept in a spatial hash,
// so that a step costs what its nearby pairs cost rather than every collider against every other.
#include <cstdint>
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

    // One fixed step: moves the bodies, resolves them against solid colliders, then reports
    // trigger enter, stay and exit.
    void step(float dt);

    // The first collider the segment from `from` to `to` hits (triggers only when asked).
    bool raycast(Vec3 from, Vec3 to, RaycastHit& hit, bool hitTriggers = false) const;

private:
    struct Contact;
    struct Entered;
    // An enabled collider as the step sees it. `order` is when it was enabled: pairs are found
    // through the hash in any order, then reported in enable order, as a plain list would.
    struct Entry {
        Collider* collider = nullptr; // empty: a free slot
        uint64_t order = 0;
        Vec3 center{}; // as worldCenter() and worldHalfExtents() give them
        Vec3 half{};
        // What they were worked out from: they stand while these do.
        const Transform* transform = nullptr;
        const BoxCollider* boxCollider = nullptr; // its fields read straight, when it is one
        uint32_t placement = 0; // the transform's worldVersion()
        Vec3 localCenter{};
        Vec3 localSize{};
        Box box;
        Rigidbody* body = nullptr;
        bool trigger = false;
        uint32_t livePlace = 0;
    };

    void measure(Entry& entry) const;
    static bool current(const Entry& entry);
    void refresh(uint32_t slot) const;
    void refreshAll();
    // Every entry's box as its collider's is now (a ray cast may come between steps).
    void refreshBoxes() const;
    // Boxes of the colliders that moved with a body; only bodies move during moveBodies.
    void refreshMoved();
    static void noteMoved(GameObject& object);
    void moveBodies(float dt);
    void separateFromSolids(Rigidbody& body, Collider& mine);
    void findPairs(std::vector<Entered>& entered);
    void reportTriggers();
    void endContactsOf(const Collider& collider);
    // Exits of contacts ended by a handler while a report was under way, sent once that
    // report's pair of calls is done, so each side hears enter before exit.
    void sendDeferredExits();

    std::vector<Handle<Rigidbody>> bodies_;
    // The boxes in the entries and the hash are a cache of the colliders' own: a ray cast, which
    // changes nothing, may bring them up to date.
    mutable std::vector<Entry> entries_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> live_; // slots in use, in no order
    mutable BroadPhase grid_;
    uint64_t nextOrder_ = 0;
    std::vector<GameObject*> moved_;
    std::vector<uint32_t> nearby_; // scratch of the queries
    mutable std::vector<uint32_t> rayNearby_;
    std::vector<Contact> contacts_;
    std::vector<Contact> deferredExits_;
    bool reporting_ = false;
};

// The facade components use.
class Physics {
public:
    static bool raycast(Vec3 from, Vec3 to, RaycastHit& hit, bool hitTriggers = false);
};

} // namespace sw
