#pragma once
// A plain enemy brain: while the player (the object tagged "Player") is within `sightRange`, it
// turns to face the player and walks toward it until it is `stoppingDistance` away. It moves over
// the ground only (its height is left to its body).
#include "engine/component.h"

namespace kits {

class EnemyAI : public sw::Component {
public:
    float moveSpeed = 2.5f;       // metres per second
    float turnSpeed = 240.0f;     // degrees per second
    float stoppingDistance = 6.0f;
    float sightRange = 40.0f;

    void onPhysicsStep() override;

    SW_COMPONENT(EnemyAI, SW_FIELD(moveSpeed), SW_FIELD(turnSpeed), SW_FIELD(stoppingDistance),
                 SW_FIELD(sightRange))
};

} // namespace kits
