#pragma once
// A trigger volume in the scene that holds one traffic car while the player's robot or vehicle,
// or an enemy, stands in it: the car waits on its path with its wheel animations stopped, and
// drives on when the body leaves. Nothing is counted: the first body to leave lets the car go,
// and one still inside holds it again at the next physics step.
#include <vector>

#include "engine/animation/animation.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "kits/path_follower/path_follower.h"

namespace sw {
class Collider;
}

namespace steelwing {

class TrafficController : public sw::Component {
public:
    sw::Handle<kits::PathFollower> car;
    std::vector<sw::Handle<sw::Animation>> wheelAnims;

    // Traffic waits for bodies tagged "Player", "Enemy" or "Vehicle"; bullets, pedestrians and
    // the like pass.
    static bool stopsTraffic(const sw::Collider& other);
    // Holds or lets go of a traffic car; the log says when a moving car stops and for what, and
    // when it drives on.
    static void holdOnPath(kits::PathFollower* car, const sw::Collider& cause);
    static void releaseOnPath(kits::PathFollower* car);

    void onTriggerEnter(sw::Collider& other) override;
    void onTriggerStay(sw::Collider& other) override;
    void onTriggerExit(sw::Collider& other) override;

    SW_COMPONENT(TrafficController, SW_FIELD(car), SW_FIELD(wheelAnims))

private:
    void holdCar(const sw::Collider& cause);
    void releaseCar();
};

} // namespace steelwing
