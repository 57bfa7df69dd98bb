#pragma once
// Keeps pushing a body along its object's forward direction: each frame a force of 100 goes to
// `rb` (a steady force, not a kick), so whatever floats there drifts on.
#include "engine/component.h"
#include "engine/handle.h"

namespace sw {
class Rigidbody;
}

namespace steelwing {

class RandomForceScript : public sw::Component {
public:
    static constexpr float push = 100.0f;

    sw::Handle<sw::Rigidbody> rb; // the body to push

    void onFrame() override;

    SW_COMPONENT(RandomForceScript, SW_FIELD(rb))
};

} // namespace steelwing
