#include "robot_hud/death_fall.h"

namespace steelwing {

SW_REGISTER_COMPONENT(DeathFall)

// In line in the frame step, which asks it for every standing enemy in every frame.
inline bool DeathFall::isDown() {
    // Each kept ask is a comparison of the object's component stamp while its list stands; one
    // that found none answers at once.
    const sw::GameObject& self = gameObject();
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
