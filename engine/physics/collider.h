#pragma once
// Colliders: axis-aligned boxes around the object's position (rotation is ignored), solid or
// trigger, each with its own enabled flag (the component's).
#include <cstdint>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace sw {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;

    ~Collider() override;

    // World-space box.
    Vec3 worldCenter() const;
    Vec3 worldHalfExtents() const;
    // Both, the transform's placement read once.
    void worldBox(Vec3& center, Vec3& halfExtents) const;
    // The body that moves this collider: on its object or an ancestor. Found once and kept; a
    // body added above it or a move to another parent makes it look again, and a kept body that
    // is going or gone is looked for again on the spot.
    Rigidbody* attachedBody() const;
    // Makes every collider in the tree of `root` look for its body again (the physics world
    // too, for those it holds).
    static void forgetAttachedBodies(GameObject& root);

    void onEnabled() override;
    void onDisabled() override;

    SW_COMPONENT(Collider, SW_FIELD(isTrigger))

protected:
    virtual Vec3 localCenter() const = 0;
    virtual Vec3 localSize() const = 0;
    // Tells the physics world that localCenter() or localSize() changed: a collider's box is
    // worked out again only when it says so or its transform moves.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    static constexpr uint32_t notInWorld = ~0u;

    Rigidbody* findAttachedBody() const;

    mutable Handle<Rigidbody> body_;
    mutable bool bodyKnown_ = false;  // body_ is the answer (empty: there is none)
    uint32_t worldSlot_ = notInWorld; // the physics world's entry for this collider
};

// The box's centre and size are local to the object; scenes set them as "center" and "size".
class BoxCollider final : public Collider {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

    SW_COMPONENT(BoxCollider, SW_BASE(Collider), SW_PROPERTY(center, setCenter), SW_PROPERTY(size, setSize))

protected:
    Vec3 localCenter() const override { return center_; }
    Vec3 localSize() const override { return size_; }

private:
    Vec3 center_{};
    Vec3 size_{1.0f, 1.0f, 1.0f};
};

} // namespace sw
