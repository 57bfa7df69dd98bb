#pragma once
// Water (the lake): when the player's vehicle drives in, the vehicle-drowned panel comes up and the
// vehicle sinks to the lake's bed (flying/water.h). The panel's buttons decide what follows.
#include "engine/component.h"
#include "engine/handle.h"

namespace steelwing {

class VehicleDrowned : public sw::Component {
public:
    sw::Handle<sw::GameObject> vehicleDrowned;

    void onTriggerEnter(sw::Collider& other) override;

    SW_COMPONENT(VehicleDrowned, SW_FIELD(vehicleDrowned))
};

} // namespace steelwing
