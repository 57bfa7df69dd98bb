#include "robot/hero_controller_extension.h"

#include <algorithm>

#include "engine/game_object.h"
#include "kits/character_controller/hero_ctrl.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(HeroControllerExtension)

void HeroControllerExtension::onCreated() {
    // Once per robot: the robot is switched off and on again by every form change, and doubling
    // on each of those would keep multiplying its health.
    healthLeft *= 2.0f;
    totalHealth *= 2.0f;
}

float HeroControllerExtension::normalizeHealth() {
    // A robot with no health to speak of reports empty rather than dividing by zero.
    return totalHealth > 0.0f ? healthLeft / totalHealth : 0.0f;
}

void HeroControllerExtension::setHealth(float value) {
    healthLeft = std::clamp(value, 0.0f, std::max(totalHealth, 0.0f));
    NormalizedHealthLeft.raise(normalizeHealth());
}

void HeroControllerExtension::ApplyDamage(float damage) {
    // A late hit must not start the death scene after the level has been won or lost.
    if (GameConstants::levelComplete || GameConstants::levelFailed) return;
    setHealth(healthLeft - damage);
    // The report above may have ended in the death scene, which takes the robot (and its hit
    // sound) out of the scene; there is nothing left to sound then.
    auto* sound = metalSound.get();
    if (sound && sound->isActiveAndEnabled()) sound->play();
}

void HeroControllerExtension::AddHealth(float amount) { setHealth(healthLeft + amount); }

void HeroControllerExtension::ShowWeaponary() {
    for (const auto& weapon : {miniGun, miniGun2, rocketLauncher})
        if (auto* w = weapon.get()) w->setActive(true);
}

void HeroControllerExtension::SetFlyParticles(bool check) {
    for (const auto& flames : flyParticles)
        if (auto* f = flames.get()) f->setActive(check);
}

void HeroControllerExtension::HasPickedUp() { HasPickedUpPerson.raise(); }

void HeroControllerExtension::pickupAnimHandler() {
    auto* controller = getComponent<kits::HeroCtrl>();
    if (!controller) return;
    controller->SetPickUpAnimValue(false);
    controller->ChangeAnimator();
}

void HeroControllerExtension::HandleLandingEffect() { OnLandingEffect.raise(); }

} // namespace steelwing
