#pragma once
// Turns its object about the vertical axis while the player drags on the touch pad (a camera rig
// or a model turntable on a menu). Each frame, after everything else has moved, the touch axis
// "Horizontal_Touch" adds to the accumulated turn `angleH`, and the object is set to a turn of
// -angleH about the vertical axis: dragging right turns it the negative way. With no touch the
// object keeps its last turn.
#include "engine/component.h"

namespace steelwing {

class screenRotation : public sw::Component {
public:
    static constexpr const char* touchAxis = "Horizontal_Touch";

    float horizontalAimingSpeed = 40.0f; // degrees per second at full deflection
    float angleH = 0.0f;                 // accumulated turn, degrees
    float horizontalMovementValue = 0.0f; // the last touch-axis value, -1..1

    void onLateFrame() override;

    SW_COMPONENT(screenRotation, SW_FIELD(horizontalAimingSpeed), SW_FIELD(angleH), SW_FIELD(horizontalMovementValue))
};

} // namespace steelwing
