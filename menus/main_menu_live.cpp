/*
 * Plays the backdrop as one sequence of timed swaps, in which each stage hides the objects of the
 * one before. Missing objects are skipped, but the waits still run.
 */
#include "menus/main_menu_live.h"

#include "engine/game_object.h"
#include "menus/menu_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(MainMenuLive)

void MainMenuLive::onStarted() { startSequence(backdrop()); }

sw::Sequence MainMenuLive::backdrop() {
    co_await sw::wait(driveSeconds);
    menu_steps::hide(groundcar);
    menu_steps::show(converter);
    menu_steps::hide(groundcam);
    co_await sw::wait(convertSeconds);
    menu_steps::hide(converter);
    menu_steps::show(flyingcar);
    menu_steps::show(flyingcarcam);
    co_await sw::wait(takeOffSeconds);
    levelFlyingCar();
    menu_steps::show(enemyspawner);
    co_await sw::wait(enemiesSeconds);
    menu_steps::hide(enemyspawner);
}

void MainMenuLive::levelFlyingCar() {
    sw::GameObject* car = flyingcar.get();
    if (!car) return;
    // World angles are written back as local ones: a world rotation of (10, 90, 25) becomes a
    // local (10, 90, 0).
    const sw::Vec3 world = car->transform().eulerAngles();
    car->transform().setLocalEulerAngles({world.x, world.y, 0.0f});
}

} // namespace steelwing
