/*
 * Narrows trigger entries down to objects tagged "Rocket". An enemy zone first passes a fixed
 * damage to the nearest EnemyDamage; then, for either kind of zone, the rocket is hidden, the
 * blast sound played and the destruction scheduled.
 */
#include "robot_hud/rocket_damage_area_handler.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "kits/shooter/enemy_damage.h"
#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(RocketDamage_AreaHandler)

namespace {

// Climbs from the zone through its parents and returns the first EnemyDamage met, so a zone may
// sit on a part deep inside the enemy. Gives null when even the root has none.
kits::EnemyDamage* damageOnOrAbove(const sw::GameObject& zone) {
    for (const sw::GameObject* o = &zone; o; o = o->parent())
        if (auto* damage = o->getComponent<kits::EnemyDamage>()) return damage;
    return nullptr;
}

} // namespace

void RocketDamage_AreaHandler::onTriggerEnter(sw::Collider& other) {
    sw::GameObject& struck = other.gameObject();
    if (!struck.compareTag("Rocket")) return;
    if (isEnemy) damageEnemy();
    // Runs for props too, and for an enemy zone whose damage component was not found.
    removeRocket(struck);
}

void RocketDamage_AreaHandler::damageEnemy() {
    kits::EnemyDamage* damage = damageOnOrAbove(gameObject());
    if (!damage) {
        sw::Log::info(describe() + ": an enemy zone with no EnemyDamage on it or above it; the rocket deals nothing");
        return;
    }
    damage->ApplyDamage(rocketDamage, {}, {}, &transform(), true, false, nullptr, 0.0f);
}

// The engine's delayed destruction outlives this zone, so the rocket goes even if the enemy
// carrying the zone is removed first.
void RocketDamage_AreaHandler::removeRocket(sw::GameObject& rocket) {
    if (auto* mesh = rocket.getComponent<sw::MeshRenderer>()) mesh->setEnabled(false);
    scene_steps::withSound([](SoundManager& sound) { sound.PlayBlastSound(); });
    sw::GameObject::destroy(&rocket, rocketRemoveSeconds);
}

} // namespace steelwing
