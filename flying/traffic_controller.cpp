#include "flying/traffic_controller.h"

#include <array>
#include <string_view>

#include "engine/game_object.h"
#include "engine/physics/collider.h"

namespace steelwing {

SW_REGISTER_COMPONENT(TrafficController)

namespace {
constexpr std::array<std::string_view, 3> trafficStoppingTags{"Player", "Enemy", "Vehicle"};
}

bool TrafficController::stopsTraffic(const sw::Collider& other) {
    const sw::GameObject& body = other.gameObject();
    for (std::string_view tag : trafficStoppingTags)
        if (body.compareTag(tag)) return true;
    return false;
}

void TrafficController::onTriggerEnter(sw::Collider& other) {
    if (stopsTraffic(other)) holdCar();
}

void TrafficController::onTriggerStay(sw::Collider& other) {
    if (stopsTraffic(other)) holdCar();
}

void TrafficController::onTriggerExit(sw::Collider& other) {
    if (stopsTraffic(other)) releaseCar();
}

void TrafficController::holdCar() {
    if (kits::PathFollower* follower = car.get()) follower->pause();
    for (const auto& wheel : wheelAnims)
        if (sw::Animation* animation = wheel.get()) animation->stop();
}

void TrafficController::releaseCar() {
    if (kits::PathFollower* follower = car.get()) follower->resume();
    for (const auto& wheel : wheelAnims)
        if (sw::Animation* animation = wheel.get()) animation->play();
}

} // namespace steelwing
