/*
 * Casts the gun's aim line once per late frame step and lets the result drive the rest of that
 * step: `castAimLine` fills `hit`, the enemy or scenery branch reads it, and `gunStartFiring` then
 * picks `keepFiring` or `ceaseFire`. `fireAt` leaves `newTarget` and `healthOfEnemy` behind, which
 * `onFrame` uses in later frames to turn `ParentTransform`. The static `enabledGuns_` lets guns
 * that name the same crosshair agree on whether it shows.
 */
#include "robot/mini_gun_fire_script_handler.h"

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "kits/shooter/enemy_damage.h"
#include "state/weapon_sounds.h"

namespace steelwing {

SW_REGISTER_COMPONENT(MiniGun_FireScript_Handler)

void MiniGun_FireScript_Handler::onEnabled() {
    enabledGuns_.emplace_back(this);
    listed_ = true;
}

void MiniGun_FireScript_Handler::onDisabled() {
    // Handles whose gun is gone are dropped too. Leaving the list before `setCrossHair(false)`
    // means only other guns can keep the crosshair up.
    std::erase_if(enabledGuns_, [this](const auto& gun) { return !gun || gun.get() == this; });
    listed_ = false;
    setCrossHair(false);
}

void MiniGun_FireScript_Handler::onStarted() {
    if (auto* tracer = bulletTracer.get()) pst = tracer->getComponent<sw::ParticleSystem>();
}

void MiniGun_FireScript_Handler::onFrame() {
    if (!(healthOfEnemy > 0.0f)) return; // first: reading an empty handle costs a call
    sw::Transform* target = newTarget.get();
    sw::Transform* turning = ParentTransform.get();
    if (target && turning) turning->lookAt(target->position(), sw::Vec3::up());
}

void MiniGun_FireScript_Handler::onLateFrame() {
    castAimLine();
    sw::GameObject* struck = hit.found ? hit.object.get() : nullptr;
    if (struck && struck->compareTag(enemyTag)) {
        onEnemyInSight(*struck);
    } else {
        // The crosshair shows only while an enemy is on the aim line.
        setCrossHair(false);
        if (struck && gunStartFiring && struck->compareTag(sceneryTag)) spawnSpark(*struck);
    }
    if (gunStartFiring) keepFiring();
    else ceaseFire();
}

void MiniGun_FireScript_Handler::castAimLine() {
    // Reset first, so each early return below leaves `found` false and no earlier strike is
    // reused.
    hit = {};
    const sw::Transform* from = startPosition.get();
    const sw::GameObject* muzzleEnd = gameObject().child(0);
    if (!from || !muzzleEnd) return;
    sw::RaycastHit found;
    if (!sw::Physics::raycast(from->position(), muzzleEnd->transform().position(), found)) return;
    hit.found = true;
    hit.object = found.object;
    hit.point = found.point;
    hit.distance = found.distance;
}

void MiniGun_FireScript_Handler::onEnemyInSight(sw::GameObject& enemy) {
    setCrossHair(true);
    if (gunStartFiring) fireAt(enemy);
}

void MiniGun_FireScript_Handler::fireAt(sw::GameObject& enemy) {
    const sw::Handle<sw::GameObject> seen(&enemy);
    GunBulletsFired.raise(&enemy);
    sw::GameObject* still = seen.get(); // a subscriber may have removed it
    if (!still) return;
    spawnSpark(*still);
    const auto* damage = still->getComponent<kits::EnemyDamage>();
    // Read after the event, so it includes damage a subscriber has just dealt. At 0, also the
    // value without an EnemyDamage, `onFrame` stops turning.
    healthOfEnemy = damage ? damage->hitPoints : 0.0f;
    if (healthOfEnemy > 0.0f)
        if (sw::GameObject* part = still->child(1)) newTarget = &part->transform();
}

void MiniGun_FireScript_Handler::setCrossHair(bool enemyInSight) {
    // Stored before the crosshair lookup so that other guns' checks see it: when gun A loses its
    // enemy while gun B still has one, A's call finds B's flag and leaves the shared crosshair on.
    enemyOnAimLine_ = enemyInSight;
    sw::GameObject* crossHair = redCrossHair.get();
    if (!crossHair) return;
    // A listed gun with an enemy on its line shows it whatever the others see.
    crossHair->setActive((enemyInSight && listed_) || anyGunSeesAnEnemyFor(*crossHair));
}

bool MiniGun_FireScript_Handler::anyGunSeesAnEnemyFor(const sw::GameObject& crossHair) {
    for (const auto& handle : enabledGuns_) {
        const MiniGun_FireScript_Handler* gun = handle.get();
        if (gun && gun->enemyOnAimLine_ && gun->redCrossHair.get() == &crossHair) return true;
    }
    return false;
}

void MiniGun_FireScript_Handler::spawnSpark(const sw::GameObject& struck) {
    const sw::GameObject* spark = fireParticle.get();
    if (!spark) return;
    sw::GameObject* copy = sw::GameObject::instantiate(*spark, hit.point, struck.transform().rotation());
    sw::GameObject::destroy(copy, sparkSeconds);
}

// Runs in each late frame step without a fire request, so its steps must bear repeating. Clearing
// `once` readies the next burst, and the shell loop ends itself when it next wakes and finds
// `firing` false.
void MiniGun_FireScript_Handler::ceaseFire() {
    once = false;
    newTarget = nullptr;
    firing = false;
    stopping = true;
    WeaponSounds::SetMiniGunFiredSound(false);
    if (auto* rotator = miniGun_FrontSideRotator.get())
        if (auto* flash = rotator->child(0))
            if (auto* renderer = flashRenderer_.get(*flash)) renderer->setEnabled(false);
    if (auto* tracer = pst.get()) tracer->setEmissionEnabled(false);
}

void MiniGun_FireScript_Handler::keepFiring() {
    firing = true;
    stopping = false;
    if (!once) {
        once = true;
        // One loop at a time: a loop from a burst that ended moments ago carries on.
        if (!shellLoop_.running()) shellLoop_ = startSequence(spawnEmptyBullets());
    }
    if (auto* tracer = pst.get()) tracer->setEmissionEnabled(true);
    WeaponSounds::SetMiniGunFiredSound(true);
    // Reached in each step while firing, so a running shake is left alone instead of being
    // restarted.
    if (auto* shake = cam.get(); shake && !shake->isShakeRunning) {
        shake->shakeIntensity = fireShakeIntensity;
        shake->DoShake();
    }
}

sw::Sequence MiniGun_FireScript_Handler::spawnEmptyBullets() {
    for (;;) {
        co_await sw::wait(shellSeconds);
        // Checked only after each wait: if fire stops 0.03 s into a wait and resumes at 0.06 s,
        // the loop sees `firing` true at 0.1 s and goes on.
        if (!firing) co_return;
        const sw::GameObject* shell = emptyshells.get();
        const sw::GameObject* spawn = (gunOne ? emptyShellSpawn_location : emptyShellSpawn_locationForGun2).get();
        if (shell && spawn)
            sw::GameObject::instantiate(*shell, spawn->transform().position(), spawn->transform().rotation());
    }
}

} // namespace steelwing
