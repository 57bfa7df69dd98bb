/*
 * Chooses one aim for a missile, sends it there, and turns its first trigger contact into a single
 * explosion. onStarted fills the handles that the later steps read, so it has to run before
 * fireRocket; fireRocket leaves its choice in closestTarget, and onCompletePart1 flies to that.
 * Steering towards target in onLateFrame is a separate mode that runs while followTarget is set
 * and ends at the first contact.
 */
#include "robot/homing_missile_launcher.h"

#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "kits/tween/tween_move.h"

namespace steelwing {

SW_REGISTER_COMPONENT(HomingMissile_Launcher)

void HomingMissile_Launcher::onStarted() {
    // Enemies are collected once: the choice later is made among these.
    enemiesInScene.clear();
    for (sw::GameObject* enemy : sw::GameObject::findAllWithTag("Enemy")) enemiesInScene.emplace_back(enemy);
    rocketLauncher = sw::GameObject::findWithTag("Launcher");
    noTarget = sw::GameObject::findWithTag("RocketDistraction");
    target = sw::GameObject::findWithTag("Target");
}

void HomingMissile_Launcher::fireRocket() {
    if (enemiesInScene.empty() || !enemiesInScene.front()) {
        closestTarget = noTarget;
        return;
    }
    // Without a launcher the distances are taken from the missile itself.
    const sw::GameObject* launcher = rocketLauncher.get();
    const sw::Vec3 from = launcher ? launcher->transform().position() : transform().position();
    // Starting from infinity lets the first live enemy win at whatever distance. With distances
    // 12, 7 and 9, best goes to 12, then 7, and temp ends on the second enemy.
    float best = std::numeric_limits<float>::infinity();
    for (const auto& candidate : enemiesInScene) {
        const sw::GameObject* enemy = candidate.get();
        if (!enemy) continue;
        const float d = sw::distance(enemy->transform().position(), from);
        if (d < best) { // ties keep the earlier enemy
            best = d;
            temp = candidate;
        }
    }
    closestTarget = temp;
    enemyFound = true;
}

void HomingMissile_Launcher::onCompletePart1() {
    const sw::GameObject* aim = closestTarget.get();
    if (!aim) return;
    // Read once, so the flight heads for where the aim stands now, even if it moves on afterwards.
    const sw::Vec3 goal = aim->transform().position();
    transform().lookAt(goal);
    kits::TweenMove::moveTo(gameObject(), goal, flightSeconds);
}

void HomingMissile_Launcher::onLateFrame() {
    const sw::GameObject* followed = target.get();
    if (!followTarget || !followed) return;
    transform().lookAt(followed->transform().position());
    transform().moveForward(velocity);
}

void HomingMissile_Launcher::onTriggerEnter(sw::Collider& other) {
    // The object stays in the scene for cleanUpSeconds after the blast, so more contacts can
    // arrive; without this check each would explode again.
    if (exploded_) return;
    followTarget = false;
    sw::GameObject& struck = other.gameObject();
    if (struck.compareTag("Enemy")) RocketFired.raise(&struck, this);
    explode();
}

void HomingMissile_Launcher::explode() {
    exploded_ = true;
    sw::GameObject* blast = nullptr;
    if (const sw::GameObject* source = explosion.get())
        blast = sw::GameObject::instantiate(*source, transform().position(), transform().rotation());
    if (auto* sound = getComponent<sw::AudioSource>()) sound->play();
    if (auto* renderer = getComponent<sw::Renderer>()) renderer->setEnabled(false);
    if (sw::GameObject* body = gameObject().child(0)) body->setActive(false);
    if (blast) sw::GameObject::destroy(blast, cleanUpSeconds);
    // The sound plays from this same object, which is why it is hidden now and destroyed later.
    sw::GameObject::destroy(&gameObject(), cleanUpSeconds);
}

void HomingMissile_Launcher::DestroyGameobject() { sw::GameObject::destroy(&gameObject()); }

} // namespace steelwing
