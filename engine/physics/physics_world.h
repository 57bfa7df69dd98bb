#pragma once
// The physics of a run: bodies and colliders that are enabled, the fixed step, trigger contacts
// and ray casts.
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace sw {

class Collider;
class GameObject;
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

    // One fixed step: moves the bodies, resolves them against solid colliders, then reports
    // trigger enter, stay and exit.
    void step(float dt);

    // The first collider the segment from `from` to `to` hits (triggers only when asked).
    bool raycast(Vec3 from, Vec3 to, RaycastHit& hit, bool hitTriggers = false) const;

private:
    struct Contact;
    void moveBodies(float dt);
    void reportTriggers();
    void endContactsOf(const Collider& collider);
    // Exits of contacts ended by a handler while a report was under way, sent once that
    // report's pair of calls is done, so each side hears enter before exit.
    void sendDeferredExits();

    std::vector<Handle<Rigidbody>> bodies_;
    std::vector<Handle<Collider>> colliders_;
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
