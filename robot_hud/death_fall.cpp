#include "robot_hud/death_fall.h"

#include "kits/flight/aircraft_damage.h"
#include "kits/shooter/enemy_damage.h"

namespace steelwing {

SW_REGISTER_COMPONENT(DeathFall)

bool DeathFall::isDown() const {
    if (const auto* damage = getComponent<kits::EnemyDamage>(); damage && damage->isDead) return true;
    const auto* aircraft = getComponent<kits::AircraftDamage>();
    return aircraft && aircraft->isDestroyed;
}

void DeathFall::onEnabled() {
    // A copy of a fallen enemy (a wave's next one) stands up again.
    fallen_ = isDown();
}

void DeathFall::onFrame() {
    if (fallen_ || !isDown()) return;
    fallen_ = true;
    if (sw::Animation* clips = animation.get()) clips->play(clip);
    sw::setActive(effect, true);
}

} // namespace steelwing
