#include "kits/shooter/enemy_ai.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"
#include "kits/shooter/player_target.h"

namespace kits {

SW_REGISTER_COMPONENT(EnemyAI)

void EnemyAI::onPhysicsStep() {
    const sw::GameObject* player = sw::GameObject::findWithTag(PlayerTarget::playerTag);
    if (!player) return;
    sw::Transform& t = transform();
    sw::Vec3 toPlayer = player->transform().position() - t.position();
    toPlayer.y = 0.0f;
    const float distance = sw::magnitude(toPlayer);
    if (distance > sightRange || distance < 1e-4f) return;

    const float dt = sw::Time::deltaTime();
    const sw::Quat facing = sw::Quat::lookRotation(toPlayer);
    const float remaining = sw::angle(t.rotation(), facing);
    const float maxTurn = turnSpeed * dt;
    t.setRotation(sw::slerp(t.rotation(), facing, remaining > maxTurn ? maxTurn / remaining : 1.0f));

    const float step = std::min(moveSpeed * dt, distance - stoppingDistance);
    if (step > 0.0f) t.setPosition(t.position() + toPlayer / distance * step);
}

} // namespace kits
