/*
 * Hovers over the target and looks down at it, in two steps each late frame: lookingDown supplies
 * the rotation, reusing its last answer while the inputs hold, and the kept placement writes
 * position and rotation. Without a target the camera stays where it was.
 */
#include "kits/minimap/minimap.h"

#include <cstring>

#include "engine/game_object.h"

namespace kits {

SW_REGISTER_COMPONENT(Minimap)

void Minimap::show() { setShown(true); }
void Minimap::hide() { setShown(false); }

void Minimap::setShown(bool shown) {
    // Kept even when there is no panel to switch.
    isShown = shown;
    if (auto* p = panel.get()) p->setActive(shown);
}

void Minimap::onLateFrame() {
    const sw::Transform* t = target.get();
    if (!t) return;
    // Placed where it already is (a target standing still under a HUD that does not move), the
    // sets are skipped.
    sw::Transform& self = transform();
    placement_.setPosition(self, t->position() + sw::Vec3::up() * height);
    placement_.setRotation(self, lookingDown(*t));
}

sw::Quat Minimap::lookingDown(const sw::Transform& t) {
    const sw::Quat targetRotation = t.rotation();
    LastLook& last = lastLook_;
    // With rotateWithTarget off, the target's rotation plays no part and is not compared, so the
    // answer stands however the target turns.
    const bool same = last.known && last.turned == rotateWithTarget &&
                      (!rotateWithTarget || std::memcmp(&targetRotation, &last.targetRotation, sizeof targetRotation) == 0);
    if (!same) {
        const float heading = rotateWithTarget ? targetRotation.toEuler().y : 0.0f;
        // A pitch of 90 looks straight down; only the target's heading is taken over, so a heading
        // of 30 gives (90, 30, 0).
        last = {true, rotateWithTarget, targetRotation, sw::Quat::fromEuler({90.0f, heading, 0.0f})};
    }
    return last.rotation;
}

} // namespace kits
