#pragma once
// An on-screen pedal or steering button of the car controls. `pressed` holds while the finger is
// down (the scene's press and release bindings, or the game's own button handler, set it); the car
// controller reads it every physics step.
#include "engine/component.h"

namespace kits {

class CarControlButton : public sw::Component {
public:
    bool pressed = false;

    void press() { pressed = true; }
    void release() { pressed = false; }

    void onDisabled() override { pressed = false; }

    SW_COMPONENT(CarControlButton, SW_FIELD(pressed), SW_OP(press), SW_OP(release))
};

} // namespace kits
