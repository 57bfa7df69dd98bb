#include "robot_hud/death_fall.h"

namespace steelwing {

SW_REGISTER_COMPONENT(DeathFall)

bool DeathFall::isDown() {
    if (const auto* damage = damage_.get(gameObject()); damage && damage->isDead) return true;
    const auto* aircraft = aircraft_.get(gameObject());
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
