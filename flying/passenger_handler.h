#pragma once
// What a bike carries for its door scenes: the passenger seated behind the rider and the two
// cut-scene sets, boarding and leaving. The doors switch them; the bike itself does nothing with
// them.
#include "engine/component.h"
#include "engine/handle.h"

namespace steelwing {

class passengerHandler : public sw::Component {
public:
    sw::Handle<sw::GameObject> passenger;
    sw::Handle<sw::GameObject> bikeEnterScene;
    sw::Handle<sw::GameObject> bikeExitScene;

    SW_COMPONENT(passengerHandler, SW_FIELD(passenger), SW_FIELD(bikeEnterScene), SW_FIELD(bikeExitScene))
};

} // namespace steelwing
