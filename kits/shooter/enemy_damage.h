#pragma once
// An enemy's hit points. Damage lowers them; at 0 the enemy dies, once: its AI and its attack
// stop, the body that was hit is thrown by the blow, `EnemyKilled` is raised, and the object is
// removed `removeAfterDeath` seconds later (never when negative). Damage to a dead enemy is
// ignored.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/physics/rigidbody.h"

namespace kits {

class EnemyDamage : public sw::Component {
public:
    using EnemyDied = void();
    // Raised once for every enemy that dies.
    static inline sw::Event<EnemyDied> EnemyKilled;
    using Fell = void(bool explosion);
    // Raised as a dying enemy falls (explosion: killed by a blast); for the death sounds.
    static inline sw::Event<Fell> EnemyFell;

    float hitPoints = 100.0f;
    float removeAfterDeath = 5.0f;
    bool isDead = false;
    // Who dealt the last damage and whether it came from the player.
    sw::Handle<sw::Transform> lastAttacker;
    bool lastHitFromPlayer = false;

    // One blow: `damage` hit points (less than 0 counts as 0). The direction, the attacker and
    // the body force throw `hitBody` (if any) when the blow kills.
    void ApplyDamage(float damage, sw::Vec3 attackDirection, sw::Vec3 attackerPosition, sw::Transform* attacker,
                     bool fromPlayer, bool explosion, sw::Rigidbody* hitBody, float bodyForce);
    // The same blow with no direction, attacker or body (for scenes and scripts).
    void takeDamage(float damage);

    SW_COMPONENT(EnemyDamage, SW_FIELD(hitPoints), SW_FIELD(removeAfterDeath), SW_FIELD(isDead),
                 SW_FIELD(lastAttacker), SW_FIELD(lastHitFromPlayer), SW_OP(takeDamage))

private:
    void die(sw::Vec3 attackDirection, bool explosion, sw::Rigidbody* hitBody, float bodyForce);
};

} // namespace kits
