/*
 * Scales the object's forward vector by push each frame and applies it to rb, skipping the frame
 * when rb is empty.
 */
#include "menus/random_force_script.h"

#include "engine/physics/rigidbody.h"
#include "engine/transform.h"

namespace steelwing {

SW_REGISTER_COMPONENT(RandomForceScript)

void RandomForceScript::onFrame() {
    if (sw::Rigidbody* body = rb.get()) body->addForce(transform().forward() * push, sw::ForceMode::force);
}

} // namespace steelwing
