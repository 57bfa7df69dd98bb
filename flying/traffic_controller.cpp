/*
 * Holds and releases one car from trigger callbacks, and offers its tag test and its pause and
 * resume steps as static functions that TrafficStopPlay uses too. Entering and staying both hold,
 * leaving releases, and either way the car on its path is handled first and its wheel animations
 * second.
 */
#include "flying/traffic_controller.h"

#include <array>
#include <string_view>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"

namespace steelwing {

SW_REGISTER_COMPONENT(TrafficController)

namespace {
constexpr std::array<std::string_view, 3> trafficStoppingTags{"Player", "Enemy", "Vehicle"};
}

bool TrafficController::stopsTraffic(const sw::Collider& other) {
    // The tag is read from the collider's own object, so a collider on an untagged child does not
    // count.
    const sw::GameObject& body = other.gameObject();
    for (std::string_view tag : trafficStoppingTags)
        if (body.compareTag(tag)) return true;
    return false;
}

void TrafficController::holdOnPath(kits::PathFollower* car, const sw::Collider& cause) {
    if (!car) return;
    // A staying body repeats this call, so the line is logged only on the change from moving to
    // paused.
    if (!car->isPaused)
        sw::Log::info("Traffic: '" + car->gameObject().path() + "' waits for '" + cause.gameObject().path() + "'");
    car->pause();
}

void TrafficController::releaseOnPath(kits::PathFollower* car) {
    if (!car) return;
    if (car->isPaused) sw::Log::info("Traffic: '" + car->gameObject().path() + "' drives on");
    car->resume();
}

void TrafficController::onTriggerEnter(sw::Collider& other) {
    if (stopsTraffic(other)) holdCar(other);
}

void TrafficController::onTriggerStay(sw::Collider& other) {
    if (stopsTraffic(other)) holdCar(other);
}

void TrafficController::onTriggerExit(sw::Collider& other) {
    if (stopsTraffic(other)) releaseCar();
}

void TrafficController::holdCar(const sw::Collider& cause) {
    holdOnPath(car.get(), cause);
    for (const auto& wheel : wheelAnims)
        if (sw::Animation* animation = wheel.get()) animation->stop();
}

void TrafficController::releaseCar() {
    releaseOnPath(car.get());
    for (const auto& wheel : wheelAnims)
        if (sw::Animation* animation = wheel.get()) animation->play();
}

} // namespace steelwing
