/*
 * Plays the scene in which a passenger boards or leaves the vehicle at a door, then opens the next
 * stop. onTriggerStay fills the meter; once it is full, startScene makes the body kinematic and
 * starts one of four sequences, for boarding or leaving by car or bike. Each takes the ground
 * camera away for its scene, then frees the body and gives the camera back before ending in
 * afterBoarding or afterLeaving, which shows NextNode or completes the level and puts the door
 * away. check is false while a scene runs, so a vehicle standing inside cannot start another.
 */
#include "flying/door_open_handler.h"

#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "flying/charge_meter.h"
#include "flying/game_play_handler.h"
#include "flying/level_manager.h"
#include "flying/passenger_handler.h"
#include "flying/route_steps.h"
#include "state/game_constants.h"
#include "state/game_constants_light_bike.h"

namespace steelwing {

SW_REGISTER_COMPONENT(DoorOpenHandler)

using route_steps::hide;
using route_steps::show;

namespace {

// Where a car keeps the parts of its door scenes.
constexpr std::size_t passengerGroupChild = 3;
// The left door is reached from the vehicle's root by child 7, its child 0 and then child 1, as
// carPartsOf walks it; a model with another child order needs these changed.
constexpr std::size_t doorFrameChild = 7;
constexpr std::size_t leftDoorChild = 1;
constexpr const char* carOpenParameter = "CarOpen";
constexpr const char* leftDoorOpening = "LeftDoorOpeningAnimation_Car";
constexpr const char* leftDoorClosing = "LeftDoorClosingAnimation_Car";

GamePlay_Handler* controller() { return GamePlay_Handler::instance.get(); }

bool inBike() { return GamePlay_Handler::isBikeNumber(GameConstants::vehicle_no); }

// Null when there is no controller or its LM is empty; the callers test for it.
LevelManager* levelManager() {
    GamePlay_Handler* c = controller();
    return c ? c->LM.get() : nullptr;
}

bool inEndlessChapter() { return GameConstantsLightBike::getChapterLevel() == LevelManager::endlessChapter; }

passengerHandler* bikePassengers() {
    GamePlay_Handler* c = controller();
    sw::GameObject* bike = c ? c->currentVehicle() : nullptr;
    return bike ? bike->getComponent<passengerHandler>() : nullptr;
}

// The controller's camera or overlay named by `field`, shown or hidden.
void setControllerObject(sw::Handle<sw::GameObject> GamePlay_Handler::*field, bool active) {
    if (GamePlay_Handler* c = controller()) route_steps::setActive(c->*field, active);
}

// Passes a null parent on as null, so that a chain of calls can be written without a test at each
// link.
sw::GameObject* childOf(sw::GameObject* parent, std::size_t index) { return parent ? parent->child(index) : nullptr; }

// Lowers the figure's height scale by `by`; a negative value raises it again. From 1.0, 0.2 gives
// 0.8 and -0.2 then brings back 1.0.
void sinkPassenger(const sw::Handle<sw::Animator>& passenger, float by) {
    if (sw::Animator* animator = passenger.get()) {
        sw::Transform& t = animator->transform();
        sw::Vec3 scale = t.localScale();
        scale.y -= by;
        t.setLocalScale(scale);
    }
}

void setCarOpen(const sw::Handle<sw::Animator>& passenger, bool open) {
    if (sw::Animator* animator = passenger.get()) animator->setBool(carOpenParameter, open);
}

void swingLeftDoor(const sw::Handle<sw::Animation>& door, const char* clip) {
    if (sw::Animation* animation = door.get()) animation->crossFade(clip);
}

void destroyCopy(const sw::Handle<sw::GameObject>& copy) {
    if (sw::GameObject* c = copy.get()) sw::GameObject::destroy(c);
}

} // namespace

// The door plays a bike's scenes on the bike's own sets.
void DoorOpenHandler::onStarted() {
    if (sw::Image* meter = filler.get()) meter->setFillAmount(0.0f);
    if (!enterCar && !exitCar)
        sw::Log::error(describe() + ": neither enterCar nor exitCar is set, so a vehicle it takes is never let go");
    if (!inBike()) return;
    if (passengerHandler* bike = bikePassengers()) {
        bikeEnterObject = bike->bikeEnterScene;
        bikeExitObject = bike->bikeExitScene;
    }
}

void DoorOpenHandler::onTriggerEnter(sw::Collider&) { charge_meter::restart(filler); }

void DoorOpenHandler::onTriggerStay(sw::Collider& other) {
    if (!route_steps::isVehicle(other) || !check) return;
    if (!charge_meter::fillOneStep(filler)) return;
    check = false;
    startScene(other);
}

void DoorOpenHandler::onTriggerExit(sw::Collider& other) {
    if (route_steps::isVehicle(other)) charge_meter::clear(filler);
}

void DoorOpenHandler::startScene(sw::Collider& vehicleCollider) {
    sw::Rigidbody* body = vehicleCollider.attachedBody();
    if (body) body->isKinematic = true;
    // Looked up for a car only; the bike's sequences take no CarParts.
    const CarParts car = inBike() ? CarParts{} : carPartsOf(route_steps::vehicleRootOf(vehicleCollider));
    // With both set, enterCar wins and the door boards.
    if (enterCar) startSequence(inBike() ? boardBike(body) : boardCar(body, car));
    else if (exitCar) startSequence(inBike() ? leaveBike(body) : leaveCar(body, car));
}

// Found before any copy joins the passenger group, so the figure is the car's own.
DoorOpenHandler::CarParts DoorOpenHandler::carPartsOf(sw::GameObject* vehicleRoot) {
    CarParts parts;
    // Root, child 3, child 0 is the figure and its child 0 the model with the animator; a link
    // that is null leaves what hangs on it null.
    sw::GameObject* group = childOf(vehicleRoot, passengerGroupChild);
    sw::GameObject* figure = childOf(group, 0);
    sw::GameObject* model = childOf(figure, 0);
    sw::GameObject* door = childOf(childOf(childOf(vehicleRoot, doorFrameChild), 0), leftDoorChild);
    parts.group = group;
    parts.figure = figure;
    parts.passenger = model ? model->getComponent<sw::Animator>() : nullptr;
    parts.leftDoor = door ? door->getComponent<sw::Animation>() : nullptr;
    return parts;
}

sw::Handle<sw::GameObject> DoorOpenHandler::copyUnder(const sw::Handle<sw::GameObject>& source,
                                                      sw::GameObject* parent) {
    const sw::GameObject* original = source.get();
    // An empty source gives an empty handle, which destroyCopy later ignores.
    if (!original) return {};
    sw::GameObject* copy = sw::GameObject::instantiate(*original, parent ? &parent->transform() : nullptr);
    sw::Transform& t = copy->transform();
    // The local transform is reset so that the copy stands exactly at its parent, whatever place
    // or size the source had.
    t.setLocalPosition(sw::Vec3::zero());
    t.setLocalRotation(sw::Quat::identity());
    t.setLocalScale(sw::Vec3::one());
    // The source may be inactive; the copy is switched on in any case.
    copy->setActive(true);
    return copy;
}

void DoorOpenHandler::hideOwnMesh() const {
    if (auto* mesh = getComponent<sw::MeshRenderer>()) mesh->setEnabled(false);
}

void DoorOpenHandler::letVehicleGo(const sw::Handle<sw::Rigidbody>& body) {
    if (sw::Rigidbody* b = body.get()) b->isKinematic = false;
}

sw::Sequence DoorOpenHandler::boardCar(sw::Handle<sw::Rigidbody> body, CarParts car) {
    hideOwnMesh();
    show(car.group);
    // Held as a handle across the waits, so the copy can still be destroyed at the end of the
    // scene.
    const sw::Handle<sw::GameObject> copy = copyUnder(carEnterObject, car.group.get());
    setControllerObject(&GamePlay_Handler::carCamera, false);
    show(car.figure);
    co_await sw::wait(boardingWalkUp);

    setCarOpen(car.passenger, true);
    co_await sw::wait(doorOpensAfter);

    swingLeftDoor(car.leftDoor, leftDoorOpening);
    co_await sw::wait(doorOpenFor);

    swingLeftDoor(car.leftDoor, leftDoorClosing);
    // The figure belongs to the car and is used again, so the sinking is taken back below once it
    // is hidden.
    sinkPassenger(car.passenger, passengerSinks);
    co_await sw::wait(doorClosingFor);

    hide(car.figure);
    hide(car.group);
    setCarOpen(car.passenger, false);
    sinkPassenger(car.passenger, -passengerSinks);
    letVehicleGo(body);
    setControllerObject(&GamePlay_Handler::carCamera, true);
    // Set before afterBoarding puts the door away, so it can take a vehicle again when it is shown
    // later.
    check = true;
    destroyCopy(copy);
    afterBoarding();
}

sw::Sequence DoorOpenHandler::boardBike(sw::Handle<sw::Rigidbody> body) {
    hideOwnMesh();
    // A raw pointer used only before the first wait; the later steps work through the two handles
    // taken from it.
    passengerHandler* bike = bikePassengers();
    const sw::Handle<sw::GameObject> enterScene = bike ? bike->bikeEnterScene : sw::Handle<sw::GameObject>{};
    const sw::Handle<sw::GameObject> seated = bike ? bike->passenger : sw::Handle<sw::GameObject>{};
    show(enterScene);
    const sw::Handle<sw::GameObject> copy = copyUnder(carEnterObject, bikeEnterObject.get());
    setControllerObject(&GamePlay_Handler::bikeCamera, false);
    co_await sw::wait(bikeBoardingWalkUp);

    setControllerObject(&GamePlay_Handler::fadeInFadeOut, true);
    co_await sw::wait(bikeBoardingFade);

    // Swapped while the fade overlay is on: the seated passenger appears as the boarding copy
    // goes.
    show(seated);
    hide(copy);
    co_await sw::wait(bikeBoardingSeated);

    setControllerObject(&GamePlay_Handler::fadeInFadeOut, false);
    hide(enterScene);
    letVehicleGo(body);
    setControllerObject(&GamePlay_Handler::bikeCamera, true);
    check = true;
    destroyCopy(copy);
    afterBoarding();
}

// The passenger's animator keeps "CarOpen" afterwards.
sw::Sequence DoorOpenHandler::leaveCar(sw::Handle<sw::Rigidbody> body, CarParts car) {
    hideOwnMesh();
    show(car.group);
    show(car.figure);
    setControllerObject(&GamePlay_Handler::carCamera, false);
    setCarOpen(car.passenger, true);
    co_await sw::wait(leavingDoorOpensAfter);

    swingLeftDoor(car.leftDoor, leftDoorOpening);
    co_await sw::wait(doorOpenFor);

    swingLeftDoor(car.leftDoor, leftDoorClosing);
    co_await sw::wait(doorClosingFor);

    setControllerObject(&GamePlay_Handler::carCamera, true);
    hide(car.figure);
    hide(car.group);
    letVehicleGo(body);
    check = true;
    afterLeaving();
}

sw::Sequence DoorOpenHandler::leaveBike(sw::Handle<sw::Rigidbody> body) {
    hideOwnMesh();
    // The vehicle is already held, but its camera stays until the exit scene is shown.
    co_await sw::wait(bikeLeavingStops);

    setControllerObject(&GamePlay_Handler::fadeInFadeOut, true);
    co_await sw::wait(bikeLeavingFade);

    // Fetched after the waits, so it is the passenger handler of the vehicle current at this
    // moment.
    passengerHandler* bike = bikePassengers();
    const sw::Handle<sw::GameObject> exitScene = bike ? bike->bikeExitScene : sw::Handle<sw::GameObject>{};
    if (bike) hide(bike->passenger);
    show(exitScene);
    const sw::Handle<sw::GameObject> copy = copyUnder(carExitObject, bikeExitObject.get());
    setControllerObject(&GamePlay_Handler::bikeCamera, false);
    co_await sw::wait(bikeLeavingWalkOff);

    hide(exitScene);
    setControllerObject(&GamePlay_Handler::fadeInFadeOut, false);
    letVehicleGo(body);
    setControllerObject(&GamePlay_Handler::bikeCamera, true);
    check = true;
    destroyCopy(copy);
    afterLeaving();
}

void DoorOpenHandler::afterBoarding() {
    // The endless chapter replaces NextNode with a drop-off point picked now; elsewhere the one
    // already set on the door stands.
    if (LevelManager* manager = levelManager(); manager && inEndlessChapter())
        NextNode = route_steps::pickEndlessPoint(manager->dropingPositions);
    show(NextNode);
    putAway();
}

void DoorOpenHandler::afterLeaving() {
    LevelManager* manager = levelManager();
    if (isFinal) {
        if (manager) manager->LevelCompleteFunction();
    } else {
        // The passenger is out, so the next stop comes from the pick-up points.
        if (manager && inEndlessChapter()) NextNode = route_steps::pickEndlessPoint(manager->pickingPositions);
        show(NextNode);
    }
    putAway();
}

// In the endless chapter the door sits two levels under its pick-up or drop-off point.
void DoorOpenHandler::putAway() {
    sw::GameObject* door = &gameObject();
    // Null outside the endless chapter or when the door lacks a grandparent; the door itself is
    // then switched off.
    sw::GameObject* point = inEndlessChapter() && door->parent() ? door->parent()->parent() : nullptr;
    (point ? point : door)->setActive(false);
}

} // namespace steelwing
