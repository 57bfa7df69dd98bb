#pragma once
// A pedestrian hit by a car, opening a rescue level. When the component is created the traffic
// car is put away. When it starts it takes the walker's path follower and animator, then:
//
//   walkingDelay            the walker sets off
//   + hitDelay              the walker stops, cries out and stumbles; the car's wheels stop
//   + 6                     the cut-scene camera goes; the pick-up spot and the injured person
//                           come up, the walker goes; ShowLevelObjective; the traffic car is back
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"
#include "kits/path_follower/path_follower.h"

namespace steelwing {

class PersonHitHandler : public sw::Component {
public:
    using ShowObjective = void();
    static inline sw::Event<ShowObjective> ShowLevelObjective;

    static constexpr float lieStill = 6.0f;

    sw::Handle<sw::GameObject> walkingPerson;
    sw::Handle<sw::GameObject> pickingSpot;
    sw::Handle<sw::GameObject> cutSceneCam;
    std::vector<sw::Handle<sw::Animation>> wheelAnims;
    float hitDelay = 0.0f;
    float walkingDelay = 0.0f;
    sw::Handle<sw::Animator> walk;                        // the walker's, taken at start
    sw::Handle<kits::PathFollower> walkingPersonMovement; // the walker's, taken at start
    sw::Handle<sw::GameObject> realInjuredPerson;
    sw::Handle<sw::GameObject> trafficCar;

    void onCreated() override;
    void onStarted() override;

    SW_COMPONENT(PersonHitHandler, SW_FIELD(walkingPerson), SW_FIELD(pickingSpot), SW_FIELD(cutSceneCam),
                 SW_FIELD(wheelAnims), SW_FIELD(hitDelay), SW_FIELD(walkingDelay), SW_FIELD(walk),
                 SW_FIELD(walkingPersonMovement), SW_FIELD(realInjuredPerson), SW_FIELD(trafficCar))

private:
    sw::Sequence hit();
};

} // namespace steelwing
