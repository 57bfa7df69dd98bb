#include "kits/shooter/enemy_ai.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/same_bits.h"
#include "engine/time.h"
#include "kits/shooter/player_target.h"

namespace kits {

SW_REGISTER_COMPONENT(EnemyAI)

namespace {

sw::Quat parentRotation(const sw::Transform& t) {
    const sw::Transform* parent = t.parent();
    return parent ? parent->rotation() : sw::Quat::identity();
}

} // namespace

void EnemyAI::onPhysicsStep() {
    const sw::GameObject* player = PlayerTarget::player();
    if (!player) return;
    sw::Transform& t = transform();
    sw::Vec3 toPlayer = player->transform().position() - t.position();
    toPlayer.y = 0.0f;
    const float distance = sw::magnitude(toPlayer);
    if (distance > sightRange || distance < 1e-4f) return;

    const float dt = sw::Time::deltaTime();
    turnToward(t, toPlayer, turnSpeed * dt);

    const float step = std::min(moveSpeed * dt, distance - stoppingDistance);
    if (step > 0.0f) t.setPosition(t.position() + toPlayer / distance * step);
}

void EnemyAI::turnToward(sw::Transform& t, sw::Vec3 toPlayer, float maxTurn) {
    const sw::Quat from = t.rotation();
    LastTurn& last = lastTurn_;
    const bool same = last.known && sw::sameBits(from, last.from) && sw::sameBits(toPlayer, last.toPlayer) &&
                      sw::sameBits(maxTurn, last.maxTurn);
    if (same && sw::sameBits(t.localRotation(), last.localAfter) && sw::sameBits(parentRotation(t), last.parentRotation))
        return;
    if (!same) {
        const sw::Quat facing = sw::Quat::lookRotation(toPlayer);
        const float remaining = sw::angle(from, facing);
        last.to = sw::slerp(from, facing, remaining > maxTurn ? maxTurn / remaining : 1.0f);
        last.from = from;
        last.toPlayer = toPlayer;
        last.maxTurn = maxTurn;
        last.known = true;
    }
    t.setRotation(last.to);
    last.localAfter = t.localRotation();
    last.parentRotation = parentRotation(t);
}

} // namespace kits
