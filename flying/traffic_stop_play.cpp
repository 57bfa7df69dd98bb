/*
 * Lets a traffic car stop itself. The start finds the path follower on this object and counts its
 * children; the trigger callbacks then pause or resume the car through TrafficController's static
 * steps and switch the Spin of each wheel to match.
 */
#include "flying/traffic_stop_play.h"

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "flying/spin.h"
#include "flying/traffic_controller.h"

namespace steelwing {

SW_REGISTER_COMPONENT(TrafficStopPlay)

void TrafficStopPlay::onStarted() {
    car = getComponent<kits::PathFollower>();
    // Taken once, so a child appended later does not shift which ones count as wheels.
    carChildCount = static_cast<int>(gameObject().childCount());
}

void TrafficStopPlay::onTriggerEnter(sw::Collider& other) {
    if (TrafficController::stopsTraffic(other)) holdCar(other);
}

void TrafficStopPlay::onTriggerStay(sw::Collider& other) {
    if (TrafficController::stopsTraffic(other)) holdCar(other);
}

void TrafficStopPlay::onTriggerExit(sw::Collider& other) {
    if (TrafficController::stopsTraffic(other)) releaseCar();
}

void TrafficStopPlay::holdCar(const sw::Collider& cause) {
    TrafficController::holdOnPath(car.get(), cause);
    setWheelsTurning(false);
}

void TrafficStopPlay::releaseCar() {
    TrafficController::releaseOnPath(car.get());
    setWheelsTurning(true);
}

// The wheels are the last four of the children counted at start; a car with fewer children has
// only the wheels it has.
void TrafficStopPlay::setWheelsTurning(bool turning) {
    for (int back = 1; back <= wheelCount; ++back) {
        // With 7 children this visits 6, 5, 4 and 3; with 2 it visits 1 and 0, then stops at -1.
        const int index = carChildCount - back;
        if (index < 0) break;
        sw::GameObject* wheel = gameObject().child(static_cast<std::size_t>(index));
        if (!wheel) continue;
        if (auto* spin = wheel->getComponent<Spin>()) spin->setEnabled(turning);
    }
}

} // namespace steelwing
