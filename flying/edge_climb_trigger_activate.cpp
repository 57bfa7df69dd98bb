/*
 * Turns the linked volume on at entry; nothing in this class turns it off again.
 */
#include "flying/edge_climb_trigger_activate.h"

namespace steelwing {

SW_REGISTER_COMPONENT(EdgeClimbTriggerActivate)

void EdgeClimbTriggerActivate::onTriggerEnter(sw::Collider&) {
    if (sw::BoxCollider* volume = triggerToActivate.get()) volume->setEnabled(true);
}

} // namespace steelwing
