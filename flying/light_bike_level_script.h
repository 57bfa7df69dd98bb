#pragma once
// A level's start: when it starts (its level root has been activated) it takes the vehicle in play
// from the gameplay controller, puts it on the level's spawn point and brings it up, with the
// minimap on it.
#include "engine/component.h"
#include "engine/handle.h"

namespace steelwing {

class LightBike_levelScript : public sw::Component {
public:
    sw::Handle<sw::GameObject> PlayerObject; // taken at start
    sw::Handle<sw::GameObject> playerspawn;

    void onStarted() override;

    SW_COMPONENT(LightBike_levelScript, SW_FIELD(PlayerObject), SW_FIELD(playerspawn))
};

} // namespace steelwing
