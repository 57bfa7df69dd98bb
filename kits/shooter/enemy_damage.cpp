/*
 * Takes blows off the hit points and runs the death when they reach 0. Both entry points meet in
 * ApplyDamage, whose isDead check keeps die() from running twice.
 */
#include "kits/shooter/enemy_damage.h"

#include <algorithm>

#include "engine/game_object.h"
#include "kits/shooter/enemy_ai.h"
#include "kits/shooter/enemy_attack.h"

namespace kits {

SW_REGISTER_COMPONENT(EnemyDamage)

void EnemyDamage::ApplyDamage(float damage, sw::Vec3 attackDirection, sw::Vec3 /*attackerPosition*/,
                              sw::Transform* attacker, bool fromPlayer, bool explosion, sw::Rigidbody* hitBody,
                              float bodyForce) {
    if (isDead) return;
    lastAttacker = attacker;
    lastHitFromPlayer = fromPlayer;
    // 30 damage on 20 hit points leaves 0, not -10, and negative damage cannot heal.
    hitPoints = std::max(hitPoints - std::max(damage, 0.0f), 0.0f);
    if (hitPoints <= 0.0f) die(attackDirection, explosion, hitBody, bodyForce);
}

void EnemyDamage::takeDamage(float damage) {
    ApplyDamage(damage, {}, {}, nullptr, false, false, nullptr, 0.0f);
}

void EnemyDamage::die(sw::Vec3 attackDirection, bool explosion, sw::Rigidbody* hitBody, float bodyForce) {
    // Set before the events go out, so a listener that damages this enemy again is turned away at
    // once.
    isDead = true;
    if (auto* ai = getComponent<EnemyAI>()) ai->setEnabled(false);
    if (auto* attack = getComponent<EnemyAttack>()) attack->setEnabled(false);
    // Normalized, so `bodyForce` alone decides how strong the throw is.
    if (hitBody && bodyForce != 0.0f) hitBody->addForce(sw::normalized(attackDirection) * bodyForce, sw::ForceMode::impulse);
    EnemyFell.raise(explosion);
    EnemyKilled.raise();
    if (removeAfterDeath >= 0.0f) sw::GameObject::destroy(&gameObject(), removeAfterDeath);
}

} // namespace kits
