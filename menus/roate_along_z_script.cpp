/*
 * Slerps from the current rotation by a fixed share per physics step: 180 degrees left become 162,
 * then 145.8.
 */
#include "menus/roate_along_z_script.h"

#include "engine/math.h"
#include "engine/transform.h"

namespace steelwing {

SW_REGISTER_COMPONENT(roateAlongZScript)

void roateAlongZScript::onPhysicsStep() {
    sw::Transform& t = transform();
    t.setRotation(sw::slerp(t.rotation(), sw::Quat::angleAxis(turnTarget, sw::Vec3::up()), easing));
}

} // namespace steelwing
