#pragma once
// The petrol-pump blast that opens a dual level. When the component starts the pump blows up (the
// explosion, its sound, the intact car swapped for the burnt one); 5 s later the pick-up spot comes
// up, the cut-scene camera goes and ShowLevelObjective is raised.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"

namespace steelwing {

class petrolPumpBlastHandler : public sw::Component {
public:
    using ShowObjective = void();
    static inline sw::Event<ShowObjective> ShowLevelObjective;

    static constexpr float afterBlast = 5.0f;

    sw::Handle<sw::GameObject> explosionParticles;
    sw::Handle<sw::GameObject> repairedCar;
    sw::Handle<sw::GameObject> damagedCar;
    sw::Handle<sw::GameObject> pickingSpot;
    sw::Handle<sw::GameObject> cutSceneCam;

    void onStarted() override;

    SW_COMPONENT(petrolPumpBlastHandler, SW_FIELD(explosionParticles), SW_FIELD(repairedCar), SW_FIELD(damagedCar),
                 SW_FIELD(pickingSpot), SW_FIELD(cutSceneCam))

private:
    sw::Sequence blast();
};

} // namespace steelwing
