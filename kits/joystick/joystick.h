#pragma once
// The on-screen joystick. Dragging the stick writes its deflection (-1..1 on each axis) to the
// input axes named by `horizontalAxis` and `verticalAxis`, where the character and the vehicles
// read them; release() is the finger lifting: both axes go back to 0. Disabling or hiding the
// joystick releases it too. A second joystick with other axis names serves as a touch pad.
#include <string>

#include "engine/component.h"

namespace kits {

class Joystick : public sw::Component {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float horizontal = 0.0f; // the stick's deflection now
    float vertical = 0.0f;
    bool isHeld = false;

    void drag(float x, float y);
    void setHorizontal(float x) { drag(x, vertical); }
    void setVertical(float y) { drag(horizontal, y); }
    void release();

    void onDisabled() override;

    SW_COMPONENT(Joystick, SW_FIELD(horizontalAxis), SW_FIELD(verticalAxis), SW_FIELD(horizontal),
                 SW_FIELD(vertical), SW_FIELD(isHeld), SW_OP(setHorizontal), SW_OP(setVertical), SW_OP(release))

private:
    void write();
};

} // namespace kits
