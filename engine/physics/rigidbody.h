#pragma once
// A physics body: integrated at each fixed step (gravity, forces, drag), pushed out of solid
// colliders it runs into.
#include "engine/component.h"
#include "engine/math.h"

namespace sw {

enum class ForceMode { force, impulse, acceleration, velocityChange };

// Constraints as bit flags, as a scene writes them.
enum RigidbodyConstraints : int {
    constraintsNone = 0,
    freezePositionX = 1 << 1,
    freezePositionY = 1 << 2,
    freezePositionZ = 1 << 3,
    freezeRotationX = 1 << 4,
    freezeRotationY = 1 << 5,
    freezeRotationZ = 1 << 6,
    freezePosition = freezePositionX | freezePositionY | freezePositionZ,
    freezeRotation = freezeRotationX | freezeRotationY | freezeRotationZ,
};

class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = constraintsNone;
    Vec3 velocity{};
    Vec3 angularVelocity{}; // degrees per second about each axis

    void addForce(Vec3 force, ForceMode mode = ForceMode::force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::force);
    // Moves a kinematic body (or any body) to `position` at the next step.
    void movePosition(Vec3 position);

    // One fixed step, called by the physics world.
    void integrate(float dt, Vec3 gravity);

    void onEnabled() override;
    void onDisabled() override;

    SW_COMPONENT(Rigidbody, SW_FIELD(mass), SW_FIELD(drag), SW_FIELD(angularDrag), SW_FIELD(useGravity),
                 SW_FIELD(isKinematic), SW_FIELD(constraints), SW_FIELD(velocity), SW_FIELD(angularVelocity))

private:
    friend class PhysicsWorld; // a kept step reads and sets what integrate() does

    Vec3 force_{};
    Vec3 torque_{};
    bool hasMoveTarget_ = false;
    Vec3 moveTarget_{};
};

} // namespace sw
