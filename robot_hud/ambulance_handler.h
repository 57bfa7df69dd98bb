#pragma once
// The ambulance that breaks down, opening a rescue level. When the component starts:
//
//   5     ignition-failure sound on; the ambulance stutters (held 0.2 s)
//   5.4   it stutters again
//   5.8   it stops for good; the sound goes off
//   8.8   the cut-scene camera goes; the patient, the driver, the pick-up spot and the parked
//         stand-in ambulance come up and the moving one goes; ShowLevelObjective
#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"
#include "kits/path_follower/path_follower.h"

namespace steelwing {

class AmbulanceHandler : public sw::Component {
public:
    using ShowObjective = void();
    static inline sw::Event<ShowObjective> ShowLevelObjective;

    static constexpr float breakDownAfter = 5.0f;
    static constexpr float stutterHold = 0.2f;
    static constexpr float stutterGap = 0.4f;
    static constexpr float standStill = 3.0f;

    sw::Handle<sw::GameObject> patient;
    sw::Handle<sw::GameObject> ambulanceDriver;
    sw::Handle<sw::GameObject> cutSceneCam;
    sw::Handle<sw::GameObject> pickingSpot;
    sw::Handle<kits::PathFollower> ambulance;
    sw::Handle<sw::GameObject> dummyAmbulance;

    void onStarted() override;

    SW_COMPONENT(AmbulanceHandler, SW_FIELD(patient), SW_FIELD(ambulanceDriver), SW_FIELD(cutSceneCam),
                 SW_FIELD(pickingSpot), SW_FIELD(ambulance), SW_FIELD(dummyAmbulance))

private:
    sw::Sequence breakDown();
};

} // namespace steelwing
