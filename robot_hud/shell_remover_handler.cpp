/*
 * Pushes the object once along its forward axis with a random whole-number force, then schedules
 * its destruction.
 */
#include "robot_hud/shell_remover_handler.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"

namespace steelwing {

SW_REGISTER_COMPONENT(ShellRemover_Handler)

void ShellRemover_Handler::onCreated() {
    if (auto* body = getComponent<sw::Rigidbody>()) {
        const auto force = static_cast<float>(sw::Random::range(minEjectForce, maxEjectForce));
        body->addForce(transform().forward() * force);
    } else {
        sw::Log::info(describe() + ": no Rigidbody; the shell drops where it was made");
    }
    // Stands outside the branch, so a shell without a Rigidbody is removed as well.
    sw::GameObject::destroy(&gameObject(), lifeSeconds);
}

} // namespace steelwing
