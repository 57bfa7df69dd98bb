/*
 * Turns what game code asks of a body into motion. Forces and torques gather until integrate()
 * spends them in the next fixed step, while impulses and velocity changes act on the velocities at
 * once. Enabling adds the body to the current runtime's physics world, disabling removes it.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime.h"

namespace sw {

SW_REGISTER_COMPONENT(Rigidbody)

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    const float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
    case ForceMode::force: force_ += force; break;
    // Scaled by mass because integrate() divides by it: 10 at mass 2 is stored as 20 and comes
    // back as 10.
    case ForceMode::acceleration: force_ += force * m; break;
    case ForceMode::impulse: velocity += force / m; break;
    case ForceMode::velocityChange: velocity += force; break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    // Mass plays no part in turning, so force and acceleration act alike here.
    if (mode == ForceMode::impulse || mode == ForceMode::velocityChange) angularVelocity += torque;
    else torque_ += torque;
}

void Rigidbody::movePosition(Vec3 position) {
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

void Rigidbody::integrate(float dt, Vec3 gravity) {
    Transform& t = transform();
    if (hasMoveTarget_) {
        hasMoveTarget_ = false;
        t.setPosition(moveTarget_);
    }
    if (isKinematic) {
        // Dropped, so they can't pile up and burst out once the body stops being kinematic.
        force_ = torque_ = Vec3{};
        return;
    }
    const float m = mass > 0.0f ? mass : 1.0f;
    Vec3 acceleration = force_ / m + (useGravity ? gravity : Vec3{});
    velocity += acceleration * dt;
    // Clamped so heavy drag stops the body instead of reversing it: drag 60 at dt 0.02 gives -0.2,
    // taken as 0.
    velocity *= std::max(0.0f, 1.0f - drag * dt);
    angularVelocity += torque_ * dt;
    angularVelocity *= std::max(0.0f, 1.0f - angularDrag * dt);
    force_ = torque_ = Vec3{};

    // After the forces and before the move, so a frozen axis gains nothing this step; a move
    // target, already applied, ignores these flags.
    if (constraints & freezePositionX) velocity.x = 0.0f;
    if (constraints & freezePositionY) velocity.y = 0.0f;
    if (constraints & freezePositionZ) velocity.z = 0.0f;
    if (constraints & freezeRotationX) angularVelocity.x = 0.0f;
    if (constraints & freezeRotationY) angularVelocity.y = 0.0f;
    if (constraints & freezeRotationZ) angularVelocity.z = 0.0f;

    t.setPosition(t.position() + velocity * dt);
    if (sqrMagnitude(angularVelocity) > 0.0f)
        t.setRotation(normalized(Quat::fromEuler(angularVelocity * dt) * t.rotation()));
}

void Rigidbody::onEnabled() { Runtime::current().physics().add(*this); }
void Rigidbody::onDisabled() { Runtime::current().physics().remove(*this); }

} // namespace sw
