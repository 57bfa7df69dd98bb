#pragma once
// An enemy's gun. While the player (the object tagged "Player") is within `range` it fires one
// shot every `fireInterval` seconds (the first one interval after the gun comes up, or as soon as
// the player steps into range after that) from `muzzle` (its own position when unset) at the
// player, off by up to `spread` metres. A shot that strikes the player's body (PlayerTarget) deals a
// damage drawn uniformly between `damage` and twice that, kept in `lastDamage`. On a walking body
// it is raised through `ConsumePlayerHealth` (the game's gameplay controller applies it); on an
// aircraft the player flies (a body with the flight kit's AircraftDamage) it is dealt to that
// aircraft, the gun as its attacker. Every shot raises `EnemyFired` for its sound.
#include "engine/component.h"
#include "engine/event.h"

namespace kits {

class EnemyAttack : public sw::Component {
public:
    using ConsumeHealth = void(float damage);
    static inline sw::Event<ConsumeHealth> ConsumePlayerHealth;
    using Fired = void();
    static inline sw::Event<Fired> EnemyFired;

    float damage = 5.0f;
    float fireInterval = 1.0f; // seconds between shots
    float range = 30.0f;
    float spread = 0.0f;
    sw::Handle<sw::Transform> muzzle;
    float lastDamage = 0.0f;
    int shotsFired = 0;

    // Fires one shot now; true when it hit the player.
    bool fire();

    void onEnabled() override;
    void onFrame() override;

    SW_COMPONENT(EnemyAttack, SW_FIELD(damage), SW_FIELD(fireInterval), SW_FIELD(range), SW_FIELD(spread),
                 SW_FIELD(muzzle), SW_FIELD(lastDamage), SW_FIELD(shotsFired))

private:
    // Once the gun is ready. Out of line, so that a frame of a gun cooling down is only its count.
    [[gnu::noinline]] void fireWhenInRange();
    sw::Vec3 muzzlePosition() const;
    sw::Vec3 aimPoint(const sw::GameObject& player) const;

    float cooldown_ = 0.0f;
};

} // namespace kits
