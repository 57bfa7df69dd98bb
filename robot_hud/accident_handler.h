#pragma once
// The car accident that opens a rescue level. When the component is enabled:
//
//   0                  car-engine sound on
//   timeDelay          the slow car sets off on its path
//   + timeOfHit - 0.5  engine off, crash sound
//   + 0.5              the hit's particles
//   + 1                the cut-scene camera and both cars go; the wreck, the dying person and the
//                      pick-up spot come up, the particles go; ShowLevelObjective
#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"

namespace steelwing {

class AccidentHandler : public sw::Component {
public:
    using ShowObjective = void();
    static inline sw::Event<ShowObjective> ShowLevelObjective;

    static constexpr float crashLead = 0.5f;     // the crash sound comes this long before the hit
    static constexpr float particleSeconds = 1.0f;

    sw::Handle<sw::GameObject> fastCar;
    sw::Handle<sw::GameObject> slowCar;          // carries the path it drives
    sw::Handle<sw::GameObject> hitParticle;
    sw::Handle<sw::GameObject> dyingPerson;
    sw::Handle<sw::GameObject> damagedCar;
    sw::Handle<sw::GameObject> cutSceneCam;
    sw::Handle<sw::GameObject> dummySpot;
    float timeDelay = 0.0f;
    float timeOfHit = 0.0f;

    void onEnabled() override;

    SW_COMPONENT(AccidentHandler, SW_FIELD(fastCar), SW_FIELD(slowCar), SW_FIELD(hitParticle), SW_FIELD(dyingPerson),
                 SW_FIELD(damagedCar), SW_FIELD(cutSceneCam), SW_FIELD(dummySpot), SW_FIELD(timeDelay),
                 SW_FIELD(timeOfHit))

private:
    sw::Sequence accident();
};

} // namespace steelwing
