#pragma once
// The drop point of a rescue level: the first time the robot steps in, its marker and minimap
// marker go and OnDropingPosition is raised.
#include "engine/component.h"
#include "engine/event.h"

namespace steelwing {

class DropPerson : public sw::Component {
public:
    using DropThePerson = void();
    static inline sw::Event<DropThePerson> OnDropingPosition;

    sw::Handle<sw::GameObject> mapPoint; // this point's minimap marker
    bool once = false;                   // fired in this load

    void onTriggerEnter(sw::Collider& other) override;

    SW_COMPONENT(DropPerson, SW_FIELD(mapPoint), SW_FIELD(once))
};

} // namespace steelwing
