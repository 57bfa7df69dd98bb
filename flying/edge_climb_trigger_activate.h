#pragma once
// A switch at the foot of a ledge: when any body enters, it switches on another trigger volume
// (the one at the top, which stays off until something has come this way).
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics/collider.h"

namespace steelwing {

class EdgeClimbTriggerActivate : public sw::Component {
public:
    sw::Handle<sw::BoxCollider> triggerToActivate;

    void onTriggerEnter(sw::Collider& other) override;

    SW_COMPONENT(EdgeClimbTriggerActivate, SW_FIELD(triggerToActivate))
};

} // namespace steelwing
