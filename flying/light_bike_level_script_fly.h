#pragma once
// A start in the air: when it starts it puts its vehicle on the spawn point, brings it up and shows
// the flying controls. With no vehicle named by the scene it takes the one in play, and that one
// starts in its flying form, as if its conversion button had been pressed on the spawn.
#include "engine/component.h"
#include "engine/handle.h"

namespace steelwing {

class LightBike_levelScriptFly : public sw::Component {
public:
    sw::Handle<sw::GameObject> PlayerObject;
    sw::Handle<sw::GameObject> playerspawn;
    sw::Handle<sw::GameObject> FlyControlActive;

    void onStarted() override;

    SW_COMPONENT(LightBike_levelScriptFly, SW_FIELD(PlayerObject), SW_FIELD(playerspawn), SW_FIELD(FlyControlActive))
};

} // namespace steelwing
