#pragma once
// Turns its object round to face the other way: each physics step it covers a tenth of what is
// left of the turn towards a half turn about the vertical axis, so it eases in and settles there.
#include "engine/component.h"

namespace steelwing {

class roateAlongZScript : public sw::Component {
public:
    static constexpr float turnTarget = 180.0f; // degrees about the vertical axis
    static constexpr float easing = 0.1f;       // share of the remaining turn per step

    void onPhysicsStep() override;

    SW_COMPONENT(roateAlongZScript)
};

} // namespace steelwing
