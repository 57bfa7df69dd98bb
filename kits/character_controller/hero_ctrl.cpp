/*
 * Drives the character from the stick and switches it between ground and flight. Each physics step
 * reads the axes, settles take-off or landing, toggles the weapon on a fresh press and then moves,
 * so move() already uses the speed of the state just entered. Movement is relative to the camera's
 * yaw, and the animator is told the outcome last.
 */
#include "kits/character_controller/hero_ctrl.h"

#include <algorithm>
#include <string>

#include "engine/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/time.h"
#include "kits/character_controller/hero_camera.h"

namespace kits {

SW_REGISTER_COMPONENT(HeroCtrl)

namespace {

// Turns `t` about the vertical axis toward `direction` by at most `maxDegrees`.
void turnToward(sw::Transform& t, sw::Vec3 direction, float maxDegrees) {
    const sw::Vec3 flat{direction.x, 0.0f, direction.z};
    // A direction with almost no horizontal part gives no heading to turn to.
    if (sw::sqrMagnitude(flat) < 1e-6f) return;
    const sw::Quat goal = sw::Quat::lookRotation(flat);
    const float remaining = sw::angle(t.rotation(), goal);
    // With 90 degrees left and a limit of 6 the share is 6/90, so the turn is 6 degrees. Within
    // the limit it is 1, which also avoids dividing by a remaining angle of 0.
    const float step = remaining > maxDegrees ? maxDegrees / remaining : 1.0f;
    t.setRotation(sw::slerp(t.rotation(), goal, step));
}

void setController(sw::Animator* animator, const std::shared_ptr<sw::AnimatorController>& set) {
    if (animator && set) animator->runtimeAnimatorController = set;
}

} // namespace

HeroCamera* HeroCtrl::camera() { return camera_.get(gameObject()); }

void HeroCtrl::onEnabled() {
    // Only combat presses made from now on count.
    lastCombat_ = doCombat;
}

void HeroCtrl::onStarted() {
    if (auto* body = rigidbody()) {
        // Recorded before any flight, because takeOff() overwrites the body's drag and land()
        // needs the old value back.
        baseDrag_ = body->drag;
        baseDragKnown_ = true;
    }
}

void HeroCtrl::onPhysicsStep() {
    readInputs();
    applyFlyInput();
    // Reacts to the change from false to true, so holding doCombat toggles the weapon once.
    if (doCombat && !lastCombat_) toggleWeapon();
    lastCombat_ = doCombat;
    move();
}

void HeroCtrl::readInputs() {
    h = sw::Input::getAxis("Horizontal");
    v = sw::Input::getAxis("Vertical");
}

void HeroCtrl::applyFlyInput() {
    if (!doFly) return;
    if (isFlyingState()) {
        // takeOff() sets isFlying, so the hero stays up until that flag is cleared; land() then
        // sets isNotFlying, which blocks another take-off while it holds.
        if (!isFlying) land();
    } else if (!isNotFlying && canFly && baseState != BaseState::PhysX) {
        takeOff();
    }
}

void HeroCtrl::takeOff() {
    if (auto* body = rigidbody()) {
        body->useGravity = false;
        body->drag = flyDrag;
        body->velocity.y = takeOffSpeed;
    }
    setFlyParticles(true);
    setController(a.get(), isPersonInHand ? animCtrl.flyWithPersonInHand : animCtrl.fly);
    baseState = BaseState::Fly;
    isFlying = true;
}

void HeroCtrl::land() {
    if (auto* body = rigidbody()) {
        body->useGravity = true;
        if (baseDragKnown_) body->drag = baseDrag_;
    }
    setFlyParticles(false);
    setController(a.get(), isPersonInHand ? animCtrl.baseCWithPersonInHand : animCtrl.baseC);
    baseState = BaseState::Base;
    isNotFlying = true;
}

void HeroCtrl::toggleWeapon() {
    weaponDrawn = !weaponDrawn;
    if (auto* w = weapon.get()) w->setActive(weaponDrawn);
}

void HeroCtrl::move() {
    if (baseState == BaseState::PhysX) return; // a rag doll is moved by its body alone
    const auto* camera = this->camera();
    // Without a camera the heading is 0 and the stick moves the hero along the world axes.
    const StickMove& stick = stickMove_.get({h, v, camera ? camera->yaw : 0.0f}, &HeroCtrl::stickMove);
    const sw::Vec3 direction = stick.direction;
    const float amount = stick.amount;
    const float topSpeed = isFlyingState() ? flySpeed : walkSpeed;

    sw::Transform& t = transform();
    if (amount > 0.01f) turnToward(t, direction, turnSpeed * sw::Time::deltaTime());
    if (auto* body = rigidbody(); body && !body->isKinematic) {
        // The direction's length is already the stick amount, so half a push gives half of
        // topSpeed. The vertical velocity is left alone to keep falls and the take-off climb.
        body->velocity.x = direction.x * topSpeed;
        body->velocity.z = direction.z * topSpeed;
    } else {
        t.translate(direction * topSpeed * sw::Time::deltaTime(), sw::Space::world);
    }
    updateAnimator(topSpeed * amount);
}

HeroCtrl::StickMove HeroCtrl::stickMove(const StickAndHeading& in) {
    const sw::Vec3 input{in.h, 0.0f, in.v};
    // Both axes at 1 have length 1.41, capped to 1, so moving diagonally is no faster than
    // straight ahead.
    const float amount = std::min(1.0f, sw::magnitude(input));
    const sw::Quat headingTurn = sw::Quat::fromEuler({0.0f, in.heading, 0.0f});
    return {headingTurn * sw::normalized(input) * amount, amount};
}

void HeroCtrl::updateAnimator(float speed) {
    sw::Animator* animator = a.get();
    if (!animator) return;
    animator->setFloat(speedParameter_, speed);
    animator->setBool(flyParameter_, isFlyingState());
    animator->setBool(armedParameter_, weaponDrawn);
}

} // namespace kits
