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

private:
    // The last turn, so that a step that starts where the last one ended does not work it out
    // again: an enemy that stands facing a player who stands still turns to the rotation it
    // has. `from`, `toPlayer` and `maxTurn` are what the turn was worked out from, `to` the
    // rotation it gave; `localAfter` and `parentRotation` what setting it left, so that setting
    // the same rotation again under the same parent, which would change nothing, is skipped.
    struct LastTurn {
        bool known = false;
        sw::Quat from, to, localAfter, parentRotation;
        sw::Vec3 toPlayer;
        float maxTurn = 0.0f;
    };
    void turnToward(sw::Transform& t, sw::Vec3 toPlayer, float maxTurn);

    LastTurn lastTurn_;
};

} // namespace kits
