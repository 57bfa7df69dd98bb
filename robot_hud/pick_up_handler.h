#pragma once
// The pick-up point of a rescue or dual level: the first time the robot steps in, the next target
// (the final spot, or the drop point) comes up, this point's marker and minimap marker go, and the
// gameplay controller hears OnPickingPosition (it puts the robot at the picking position).
#include "engine/component.h"
#include "engine/event.h"

namespace steelwing {

class PickUpHandler : public sw::Component {
public:
    using PickUpPerson = void();
    static inline sw::Event<PickUpPerson> OnPickingPosition;

    sw::Handle<sw::GameObject> finalSpot; // shown once the person is reached
    sw::Handle<sw::GameObject> mapPoint;  // this point's minimap marker
    bool once = false;                    // fired in this load

    void onTriggerEnter(sw::Collider& other) override;

    SW_COMPONENT(PickUpHandler, SW_FIELD(finalSpot), SW_FIELD(mapPoint), SW_FIELD(once))
};

} // namespace steelwing
