#pragma once
// One spent minigun shell: thrown out along its own forward axis as it comes up, and gone half a
// second later so the shells of a long burst never pile up. Needs a Rigidbody to fly.
#include "engine/component.h"

namespace steelwing {

class ShellRemover_Handler : public sw::Component {
public:
    static constexpr int minEjectForce = 40;
    static constexpr int maxEjectForce = 70; // exclusive: whole forces 40 to 69
    static constexpr float lifeSeconds = 0.5f;

    void onCreated() override;

    SW_COMPONENT(ShellRemover_Handler)
};

} // namespace steelwing
