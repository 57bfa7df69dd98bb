/*
 * Counts a cooldown down every frame and, once it has run out, fires as soon as the player is
 * within range of the muzzle. A shot picks an aim point, casts a line past the shooter's own
 * colliders and, on striking the player's body, draws the damage and passes it on. fire() leaves
 * the cooldown alone, so a direct call neither waits for it nor restarts it.
 */
#include "kits/shooter/enemy_attack.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "kits/flight/aircraft_damage.h"
#include "kits/shooter/line_of_fire.h"
#include "kits/shooter/player_target.h"

namespace kits {

SW_REGISTER_COMPONENT(EnemyAttack)

// In line in the frame step, which asks it every frame while the player is out of range.
inline sw::Vec3 EnemyAttack::muzzlePosition() const {
    const sw::Transform* m = muzzle.get();
    return m ? m->position() : transform().position();
}

void EnemyAttack::onEnabled() { cooldown_ = fireInterval; }

void EnemyAttack::onFrame() {
    cooldown_ -= sw::Time::deltaTime();
    if (!(cooldown_ > 0.0f)) fireWhenInRange();
}

void EnemyAttack::fireWhenInRange() {
    const sw::GameObject* player = PlayerTarget::player();
    if (!player || sw::distance(muzzlePosition(), player->transform().position()) > range) {
        cooldown_ = 0.0f; // ready, and waiting for the player to come into range
        return;
    }
    // Added, not assigned: an interval of 1 on a cooldown of -0.02 leaves 0.98. An interval of 0
    // or less fires every frame.
    cooldown_ += std::max(fireInterval, 0.0f); // what the frame overran counts toward the next shot
    fire();
}

sw::Vec3 EnemyAttack::aimPoint(const sw::GameObject& player) const {
    const sw::Vec3 centre = player.transform().position();
    // Without spread no random number is drawn.
    if (spread <= 0.0f) return centre;
    return centre + sw::Vec3{sw::Random::range(-spread, spread), sw::Random::range(-spread, spread), 0.0f};
}

bool EnemyAttack::fire() {
    const sw::GameObject* player = PlayerTarget::player();
    bool hitPlayer = false;
    if (player) {
        const sw::Vec3 from = muzzlePosition();
        const sw::Vec3 to = aimPoint(*player);
        sw::RaycastHit hit;
        if (castLineOfFire(from, to, gameObject(), hit) && PlayerTarget::isPlayerBody(*hit.object)) {
            const float base = std::max(damage, 0.0f);
            // A `damage` of 5 draws from 5 to 10; a miss leaves the previous value standing.
            lastDamage = sw::Random::range(base, base * 2.0f);
            hitPlayer = true;
            if (auto* aircraft = hit.object->getComponent<AircraftDamage>())
                aircraft->applyDamage(lastDamage, &gameObject());
            else
                ConsumePlayerHealth.raise(lastDamage);
        }
    }
    // Misses count too, and so does a shot with no player present.
    ++shotsFired;
    EnemyFired.raise();
    return hitPlayer;
}

} // namespace kits
