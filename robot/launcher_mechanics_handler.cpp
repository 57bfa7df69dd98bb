#include "robot/launcher_mechanics_handler.h"

#include "engine/game_object.h"
#include "state/weapon_sounds.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LauncherMechanics_Handler)

void LauncherMechanics_Handler::rocketLauncher_Clicked() {
    // A launcher that is switched off fires nothing, and must not disable the button it could
    // never re-arm.
    if (!isActiveAndEnabled()) return;
    SetRocketButton.raise(false);
    startSequence(rearm());
    startSequence(launch());
}

sw::Sequence LauncherMechanics_Handler::rearm() {
    co_await sw::wait(rearmSeconds);
    SetRocketButton.raise(true);
}

sw::Sequence LauncherMechanics_Handler::launch() {
    WeaponSounds::SetRocketFiredSound(true);
    co_await sw::nextFrame();
    const sw::GameObject* missile = rocket.get();
    const sw::GameObject* spawn = rocketSpawn_Point.get();
    if (missile && spawn)
        sw::GameObject::instantiate(*missile, spawn->transform().position(), spawn->transform().rotation());
}

} // namespace steelwing
