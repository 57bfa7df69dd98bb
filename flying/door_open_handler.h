#pragma once
// A door of a route: a pick-up (`enterCar`) or a drop-off (`exitCar`) where a passenger boards or
// leaves the player's vehicle. The vehicle waits inside until the door's meter is full; the door
// then holds it (its body turns kinematic), plays the short cut scene of a car or a bike with the
// ground camera off, lets it go and activates the next node of the route. A drop-off marked
// `isFinal` completes the level instead. In the endless chapter the next node is a random point
// of the level manager's drop-off or pick-up list, and the door puts away its whole point (its
// grandparent) rather than itself.
//
// A car's cut scene uses the car's own parts, by their place under the vehicle's root: the
// passenger group is child 3, the passenger figure its child 0 (with the animator, "CarOpen", on
// the figure's child 0), the left door child 1 of child 0 of child 7. A bike's comes from its
// passengerHandler.
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics/rigidbody.h"
#include "engine/sequence.h"
#include "engine/ui/image.h"

namespace steelwing {

class DoorOpenHandler : public sw::Component {
public:
    sw::Handle<sw::GameObject> carEnterObject;  // template of the boarding figure, cars and bikes
    sw::Handle<sw::GameObject> carExitObject;   // template of the bike's leaving figure
    sw::Handle<sw::GameObject> bikeEnterObject; // the bike's boarding set, taken at start
    sw::Handle<sw::GameObject> bikeExitObject;  // the bike's leaving set, taken at start
    bool enterCar = false;
    bool exitCar = false;
    bool isFinal = false;
    bool check = true; // the door takes the vehicle
    sw::Handle<sw::GameObject> NextNode;
    sw::Handle<sw::Image> filler;

    // Car boarding.
    static constexpr float boardingWalkUp = 3.5f;
    static constexpr float doorOpensAfter = 1.0f;
    static constexpr float doorOpenFor = 3.0f;
    static constexpr float doorClosingFor = 1.0f;
    static constexpr float passengerSinks = 0.2f; // how far the figure sinks into the seat
    // Car leaving.
    static constexpr float leavingDoorOpensAfter = 1.0f;
    // Bike boarding.
    static constexpr float bikeBoardingWalkUp = 2.0f;
    static constexpr float bikeBoardingFade = 1.0f;
    static constexpr float bikeBoardingSeated = 2.0f;
    // Bike leaving.
    static constexpr float bikeLeavingStops = 1.0f;
    static constexpr float bikeLeavingFade = 2.0f;
    static constexpr float bikeLeavingWalkOff = 2.5f;

    void onStarted() override;
    void onTriggerEnter(sw::Collider& other) override;
    void onTriggerStay(sw::Collider& other) override;
    void onTriggerExit(sw::Collider& other) override;

    SW_COMPONENT(DoorOpenHandler, SW_FIELD(carEnterObject), SW_FIELD(carExitObject), SW_FIELD(bikeEnterObject),
                 SW_FIELD(bikeExitObject), SW_FIELD(enterCar), SW_FIELD(exitCar), SW_FIELD(isFinal), SW_FIELD(check),
                 SW_FIELD(NextNode), SW_FIELD(filler))

private:
    struct CarParts {
        sw::Handle<sw::GameObject> group;
        sw::Handle<sw::GameObject> figure;
        sw::Handle<sw::Animator> passenger;
        sw::Handle<sw::Animation> leftDoor;
    };
    static CarParts carPartsOf(sw::GameObject* vehicleRoot);

    void startScene(sw::Collider& vehicleCollider);
    sw::Sequence boardCar(sw::Handle<sw::Rigidbody> body, CarParts car);
    sw::Sequence boardBike(sw::Handle<sw::Rigidbody> body);
    sw::Sequence leaveCar(sw::Handle<sw::Rigidbody> body, CarParts car);
    sw::Sequence leaveBike(sw::Handle<sw::Rigidbody> body);

    // A new copy of `source` at the origin of `parent`, or empty.
    static sw::Handle<sw::GameObject> copyUnder(const sw::Handle<sw::GameObject>& source, sw::GameObject* parent);
    void hideOwnMesh() const;
    // The vehicle goes on with the passenger on board (or off) and the door is ready again.
    void letVehicleGo(const sw::Handle<sw::Rigidbody>& body);
    void afterBoarding();
    void afterLeaving();
    void putAway();
};

} // namespace steelwing
