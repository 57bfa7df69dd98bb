#pragma once
// A plain enemy brain: while the player (the object tagged "Player") is within `sightRange`, it
// turns to face the player and walks toward it until it is `stoppingDistance` away. It moves over
// the ground only (its height is left to its body).
#include <cstdint>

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
    // What a step is worked out from besides the enemy's own placement. Of the player's position
    // only the ground position counts: the way to the player is flattened.
    struct StepInputs {
        float playerX = 0.0f, playerZ = 0.0f;
        float dt = 0.0f;
        float moveSpeed = 0.0f, turnSpeed = 0.0f, stoppingDistance = 0.0f, sightRange = 0.0f;
    };
    // The last step that set nothing (the enemy stood facing the player, or the player was out of
    // sight), with its inputs and the enemy's placement version after it. While the inputs are
    // the same bits and the placement has not moved on, the next step would set nothing again.
    struct IdleStep {
        bool known = false;
        StepInputs inputs;
        uint32_t worldVersion = 0;
    };
    // The last turn, so that a step that starts where the last one ended does not work it out
    // again: an enemy that stands facing a player who stands still turns to the rotation it
    // has. `from`, `toPlayer` and `maxTurn` are what the turn was worked out from, `to` the
    // rotation it gave, the one last set.
    struct LastTurn {
        bool known = false;
        sw::Quat from, to;
        sw::Vec3 toPlayer;
        float maxTurn = 0.0f;
    };
    // A step worked out, and kept when it set nothing. Out of line, so that a step that finds
    // the last idle one standing is only its reads.
    [[gnu::noinline]] void stepAndKeep(const StepInputs& in);
    // One step; true when it set the enemy's rotation or position.
    bool step(sw::Transform& t, const StepInputs& in);
    bool turnToward(sw::Transform& t, sw::Vec3 toPlayer, float maxTurn);

    IdleStep idle_;
    LastTurn lastTurn_;
};

} // namespace kits
