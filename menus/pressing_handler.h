#pragma once
// Forwards a hold button's press and release to the vehicle kit's on-screen control on the same
// object, for buttons whose bindings reach the game rather than the kit.
#include "engine/component.h"

namespace steelwing {

class PressingHandler : public sw::Component {
public:
    void pressingTrue();
    void pressingFalse();

    SW_COMPONENT(PressingHandler, SW_OP(pressingTrue), SW_OP(pressingFalse))

private:
    void setPressed(bool pressed);
};

} // namespace steelwing
