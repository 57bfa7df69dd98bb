#pragma once
// A trigger volume on a traffic car itself: the car waits on its path, its wheels still, while
// the player's robot or vehicle, or an enemy, is in front of it, and drives on when the body
// leaves. The car's four wheels are its last four children, each turned by a Spin. As with
// TrafficController nothing is counted.
#include "engine/component.h"
#include "engine/handle.h"
#include "kits/path_follower/path_follower.h"

namespace sw {
class Collider;
}

namespace steelwing {

class TrafficStopPlay : public sw::Component {
public:
    static constexpr int wheelCount = 4;

    // Taken from the car when the component starts.
    sw::Handle<kits::PathFollower> car;
    int carChildCount = 0;

    void onStarted() override;
    void onTriggerEnter(sw::Collider& other) override;
    void onTriggerStay(sw::Collider& other) override;
    void onTriggerExit(sw::Collider& other) override;

    SW_COMPONENT(TrafficStopPlay, SW_FIELD(car), SW_FIELD(carChildCount))

private:
    void holdCar(const sw::Collider& cause);
    void releaseCar();
    void setWheelsTurning(bool turning);
};

} // namespace steelwing
