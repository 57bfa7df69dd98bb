/*
 * Chains route nodes: the trigger callback uses this one up, then a sequence shows the next.
 */
#include "flying/node_linker_script.h"

#include "engine/physics/collider.h"
#include "engine/time.h"
#include "flying/route_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(NodeLinkerScript)

void NodeLinkerScript::onTriggerEnter(sw::Collider& other) {
    if (!route_steps::isVehicle(other) || !check) return;
    // Cleared first, so a second collider of the same vehicle cannot start the sequence again.
    check = false;
    if (auto* volume = getComponent<sw::BoxCollider>()) volume->setEnabled(false);
    startSequence(activateNext());
}

sw::Sequence NodeLinkerScript::activateNext() {
    co_await sw::wait(sw::Time::fixedDeltaTime());
    route_steps::show(NextNode);
}

} // namespace steelwing
