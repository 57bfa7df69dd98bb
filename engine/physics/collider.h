#pragma once
// Colliders: axis-aligned boxes around the object's position (rotation is ignored), solid or
// trigger, each with its own enabled flag (the component's).
#include "engine/component.h"
#include "engine/math.h"

namespace sw {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;

    // World-space box.
    Vec3 worldCenter() const;
    Vec3 worldHalfExtents() const;
    // The body that moves this collider: on its object or an ancestor.
    Rigidbody* attachedBody() const;

    void onEnabled() override;
    void onDisabled() override;

    SW_COMPONENT(Collider, SW_FIELD(isTrigger))

protected:
    virtual Vec3 localCenter() const = 0;
    virtual Vec3 localSize() const = 0;
};

class BoxCollider final : public Collider {
public:
    Vec3 center{};
    Vec3 size{1.0f, 1.0f, 1.0f};

    SW_COMPONENT(BoxCollider, SW_BASE(Collider), SW_FIELD(center), SW_FIELD(size))

protected:
    Vec3 localCenter() const override { return center; }
    Vec3 localSize() const override { return size; }
};

} // namespace sw
