#pragma once
// The roof-top fire that opens a rescue level. `delay` after the component starts, the cut-scene
// camera and the stand-in ambulance and fire engine go; the residents, the real ambulance and fire
// engine and the pick-up point come up; ShowLevelObjective.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"

namespace steelwing {

class RoofTopFireHandler : public sw::Component {
public:
    using ShowObjective = void();
    static inline sw::Event<ShowObjective> ShowLevelObjective;

    sw::Handle<sw::GameObject> pickingPoint;
    sw::Handle<sw::GameObject> cutSceneCam;
    sw::Handle<sw::GameObject> dummyAmbulance;
    sw::Handle<sw::GameObject> dummyFireCar;
    sw::Handle<sw::GameObject> realAmbulance;
    sw::Handle<sw::GameObject> realFireCar;
    sw::Handle<sw::GameObject> characters;
    float delay = 0.0f;

    void onStarted() override;

    SW_COMPONENT(RoofTopFireHandler, SW_FIELD(pickingPoint), SW_FIELD(cutSceneCam), SW_FIELD(dummyAmbulance),
                 SW_FIELD(dummyFireCar), SW_FIELD(realAmbulance), SW_FIELD(realFireCar), SW_FIELD(characters),
                 SW_FIELD(delay))

private:
    sw::Sequence fire();
};

} // namespace steelwing
