#pragma once
// Keeps its object spinning about the vertical axis at `rotateSpeedz` degrees per second of game
// time, upright: each frame its yaw moves on and its pitch and roll are set to 0.
#include "engine/component.h"

namespace steelwing {

class rotatealongYScript : public sw::Component {
public:
    float rotateSpeedz = 0.0f; // degrees per second

    void onFrame() override;

    SW_COMPONENT(rotatealongYScript, SW_FIELD(rotateSpeedz))
};

} // namespace steelwing
