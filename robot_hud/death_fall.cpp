#include "robot_hud/death_fall.h"

namespace steelwing {

SW_REGISTER_COMPONENT(DeathFall)

bool DeathFall::isDown() {
    const sw::GameObject& self = gameObject();
    // An object with neither damage has nothing to ask until its components change.
    const uint64_t stamp = self.componentStamp();
    if (damage_.knownMissingAt(stamp) && aircraft_.knownMissingAt(stamp)) return false;
    if (const auto* damage = damage_.get(self); damage && damage->isDead) return true;
    const auto* aircraft = aircraft_.get(self);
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
