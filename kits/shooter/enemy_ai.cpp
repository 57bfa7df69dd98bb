#include "kits/shooter/enemy_ai.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/same_bits.h"
#include "engine/time.h"
#include "kits/shooter/player_target.h"

namespace kits {

SW_REGISTER_COMPONENT(EnemyAI)

void EnemyAI::onPhysicsStep() {
    const float dt = sw::Time::deltaTime(); // first: the only call of a step that sets nothing
    const sw::GameObject* player = PlayerTarget::player();
    if (!player) return;
    const sw::Vec3 playerPosition = player->transform().position();
    const StepInputs in{playerPosition.x, playerPosition.z, dt, moveSpeed, turnSpeed, stoppingDistance, sightRange};
    static_assert(sizeof(StepInputs) == 7 * sizeof(float), "compared by their bits: no padding");
    // The placement version stands only while nothing set the enemy since it was read, which the
    // step that set nothing did (its reads left the placement fresh).
    if (idle_.known && gameObject().transform().worldVersion() == idle_.worldVersion && sw::sameBits(in, idle_.inputs))
        return;
    stepAndKeep(in);
}

void EnemyAI::stepAndKeep(const StepInputs& in) {
    sw::Transform& t = gameObject().transform();
    if (step(t, in)) {
        idle_.known = false;
    } else {
        idle_ = {true, in, t.worldVersion()};
    }
}

bool EnemyAI::step(sw::Transform& t, const StepInputs& in) {
    const sw::Vec3 position = t.position();
    const sw::Vec3 toPlayer{in.playerX - position.x, 0.0f, in.playerZ - position.z};
    const float distance = sw::magnitude(toPlayer);
    if (distance > in.sightRange || distance < 1e-4f) return false;

    bool set = turnToward(t, toPlayer, in.turnSpeed * in.dt);
    const float stride = std::min(in.moveSpeed * in.dt, distance - in.stoppingDistance);
    if (stride > 0.0f) {
        t.setPosition(t.position() + toPlayer / distance * stride);
        set = true;
    }
    return set;
}

bool EnemyAI::turnToward(sw::Transform& t, sw::Vec3 toPlayer, float maxTurn) {
    const sw::Quat from = t.rotation();
    LastTurn& last = lastTurn_;
    const bool same = last.known && sw::sameBits(from, last.from) && sw::sameBits(toPlayer, last.toPlayer) &&
                      sw::sameBits(maxTurn, last.maxTurn);
    if (!same) {
        const sw::Quat facing = sw::Quat::lookRotation(toPlayer);
        const float remaining = sw::angle(from, facing);
        last.to = sw::slerp(from, facing, remaining > maxTurn ? maxTurn / remaining : 1.0f);
        last.from = from;
        last.toPlayer = toPlayer;
        last.maxTurn = maxTurn;
        last.known = true;
    }
    // Setting the rotation the enemy already has changes nothing: the transform skips a local
    // rotation with the same bits, so the step has set nothing when the local rotation stands.
    const sw::Quat before = t.localRotation();
    t.setRotation(last.to);
    return !sw::sameBits(before, t.localRotation());
}

} // namespace kits
