/*
 * Runs a station as a chain of sequences. A full meter in onTriggerStay makes the vehicle
 * kinematic and starts charge, which swaps the cameras, hides the station and starts fillBarStep.
 * The bar steps start one another, and the last one reports the charge to the controller and
 * starts rest, which opens the station again. charge and the bar run side by side: the bar's end
 * does not free the vehicle, charge does after its own wait.
 */
#include "flying/charging_handler.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "flying/charge_meter.h"
#include "flying/game_play_handler.h"
#include "flying/route_steps.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(ChargingHandler)

using route_steps::hide;
using route_steps::show;

void ChargingHandler::onTriggerEnter(sw::Collider&) {
    charge_meter::restart(filler);
    clearBar();
}

void ChargingHandler::onTriggerStay(sw::Collider& other) {
    if (!route_steps::isVehicle(other)) return;
    if (!charge_meter::fillOneStep(filler)) return;
    sw::Rigidbody* body = other.attachedBody();
    if (body) body->isKinematic = true;
    // Off from here until rest ends, so no further stay can start a second charge.
    setTriggerEnabled(false);
    startSequence(charge(body));
}

void ChargingHandler::onTriggerExit(sw::Collider& other) {
    if (!route_steps::isVehicle(other)) return;
    charge_meter::clear(filler);
    clearBar();
}

void ChargingHandler::clearBar() const {
    if (sw::Image* bar = chargingFiller.get()) bar->setFillAmount(0.0f);
}

sw::Sequence ChargingHandler::charge(sw::Handle<sw::Rigidbody> body) {
    show(animCamera);
    setGroundCamera(false);
    co_await sw::nextFrame();

    setStationShown(false);
    co_await sw::wait(meshGoesAfter);

    setEffectShown(true);
    route_steps::setObjectOfActive(chargingFiller, true);
    startSequence(fillBarStep());
    co_await sw::wait(holdAfterBarStarts);

    // The body is a handle because it may be gone after the waits.
    if (sw::Rigidbody* b = body.get()) b->isKinematic = false;
}

// Every step, the last one too, hands the view back to the ground camera 2.5 s after it ran; the
// first of them is the one that counts.
sw::Sequence ChargingHandler::fillBarStep() {
    co_await sw::wait(barStepSeconds);
    sw::Image* bar = chargingFiller.get();
    if (bar) bar->setFillAmount(bar->fillAmount() + barStep);
    // A hundred additions of 0.01f come to just under 1, so it takes the 101st step to end the
    // chain. With no bar the first step ends it.
    if (bar && bar->fillAmount() < 1.0f) {
        startSequence(fillBarStep());
    } else {
        startSequence(rest());
        if (bar) {
            bar->setFillAmount(0.0f);
            bar->gameObject().setActive(false);
        }
        setEffectShown(false);
        if (GamePlay_Handler* controller = GamePlay_Handler::instance.get()) controller->VehicleCharged();
    }
    co_await sw::wait(cameraReturnsAfter);
    hide(animCamera);
    setGroundCamera(true);
}

sw::Sequence ChargingHandler::rest() {
    setTriggerEnabled(false);
    setStationShown(false);
    // Counted from the bar's end. By the constants that is 1.01 s after the bar starts, and the
    // vehicle goes at 4 s, so the trigger returns some 12 s after the release.
    co_await sw::wait(restSeconds);
    setTriggerEnabled(true);
    setStationShown(true);
}

void ChargingHandler::setStationShown(bool shown) const {
    if (auto* mesh = getComponent<sw::MeshRenderer>()) mesh->setEnabled(shown);
}

void ChargingHandler::setTriggerEnabled(bool enabled) const {
    if (auto* volume = getComponent<sw::BoxCollider>()) volume->setEnabled(enabled);
}

// The station's first child is its charging effect.
void ChargingHandler::setEffectShown(bool shown) const {
    if (sw::GameObject* effect = gameObject().child(0)) effect->setActive(shown);
}

// The ground camera of the vehicle in play: the car camera for a car, the bike camera for a bike.
void ChargingHandler::setGroundCamera(bool active) {
    GamePlay_Handler* controller = GamePlay_Handler::instance.get();
    if (!controller) return;
    // vehicle_no is read at each call, not kept from the charge's start.
    route_steps::setActive(GamePlay_Handler::isBikeNumber(GameConstants::vehicle_no) ? controller->bikeCamera
                                                                                     : controller->carCamera,
                           active);
}

} // namespace steelwing
