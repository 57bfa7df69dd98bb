#include "flying/game_play_handler.h"

#include <cstdio>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "engine/time.h"
#include "flying/ads_plugin.h"
#include "flying/level_manager.h"
#include "flying/route_steps.h"
#include "flying/store_link.h"
#include "flying/water.h"
#include "kits/bike/bike_camera.h"
#include "kits/bike/bike_controller.h"
#include "kits/flight/flight_camera.h"
#include "kits/flight/flight_input.h"
#include "kits/flight/flight_system.h"
#include "kits/vehicle_physics/car_camera.h"
#include "kits/vehicle_physics/car_controller.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(GamePlay_Handler)

using route_steps::hide;
using route_steps::show;

namespace {

constexpr const char* mainMenuScene = "MainMenuFlying";
constexpr const char* gamePlayScene = "GamePlayFlyingCF";
constexpr const char* conversionClipName = "FlyingAnim";

// Saved total distance above which a garage vehicle unlocks ("unLockCar" + garage number + 1).
struct DistanceUnlock {
    float above;
    const char* key;
};
constexpr DistanceUnlock distanceUnlocks[] = {
    {20.0f, "unLockCar2"},  {50.0f, "unLockCar3"},  {80.0f, "unLockCar4"},
    {100.0f, "unLockCar5"}, {130.0f, "unLockCar6"}, {160.0f, "unLockCar7"},
};

sw::SaveStore& saves() { return sw::Runtime::current().saves(); }

void setFill(const sw::Handle<sw::Image>& image, float amount) {
    if (sw::Image* i = image.get()) i->setFillAmount(amount);
}

std::string twoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

void setBody(sw::GameObject& vehicle, float mass, bool gravity, int constraints) {
    if (auto* body = vehicle.getComponent<sw::Rigidbody>()) {
        body->mass = mass;
        body->useGravity = gravity;
        body->constraints = constraints;
    }
}

// On the ground the vehicle's own controller drives it (the bike kit's or the car kit's); in the
// air the flight kit does.
template <class GroundController>
void setGroundControl(sw::GameObject& vehicle, bool ground) {
    route_steps::setEnabled<GroundController>(vehicle, ground);
    route_steps::setEnabled<kits::FlightSystem>(vehicle, !ground);
    route_steps::setEnabled<kits::FlightInput>(vehicle, !ground);
}

} // namespace

sw::GameObject* GamePlay_Handler::currentVehicle() const {
    const int number = GameConstants::vehicle_no;
    if (number < 0 || static_cast<std::size_t>(number) >= bikes.size()) return nullptr;
    return bikes[static_cast<std::size_t>(number)].get();
}

void GamePlay_Handler::onCreated() {
    if (!instance) instance = this;
}

// The reward of a video watched while the controller is off does not reach it.
void GamePlay_Handler::onEnabled() {
    if (AdsPlugin* ads = AdsPlugin::Instance()) {
        ads->onCompleteRewardedVideo.add(this, &GamePlay_Handler::adResumeOnVideoComplete);
        rewardSource_ = ads;
    }
}

void GamePlay_Handler::onDisabled() {
    if (AdsPlugin* ads = rewardSource_.get())
        ads->onCompleteRewardedVideo.remove(this, &GamePlay_Handler::adResumeOnVideoComplete);
    rewardSource_.reset();
}

void GamePlay_Handler::onStarted() {
    const int number = GameConstants::vehicle_no;
    carSelected = number > 2 ? 1 : 0;
    bikeSelected = number < 3 ? 1 : 0;
    startSequence(hideVehicleZeroLater());

    sw::GameObject* vehicle = currentVehicle();
    if (!vehicle) {
        sw::Log::error(describe() + ": no vehicle number " +
                       std::to_string(number) + " in its list of " + std::to_string(bikes.size()));
        return;
    }
    if (isBikeNumber(number)) startOnBike(*vehicle);
    else startInCar(*vehicle);

    lastPosition = vehicle->transform().position();
    distance = 0.0f;
    if (kits::Minimap* map = miniMap.get()) map->target = &vehicle->transform();
}

void GamePlay_Handler::startOnBike(sw::GameObject& vehicle) {
    setFill(fuelFiller, 1.0f);
    show(bikeUI);
    show(flyingBikeConversionButtons);
    hide(flyingCarConversionButtons);
    hide(flyingUI);
    show(convetToFly);
    hide(convertToBike);
    hide(flyCameraRotation);
    hide(carCameraRotation);
    sw::Log::info("Flying mode vehicle number " + std::to_string(GameConstants::vehicle_no));
    setGroundControl<kits::BikeController>(vehicle, true);
    setBody(vehicle, bikeMass, true, sw::constraintsNone);
    hide(flyingCamera);
    if (auto* follow = route_steps::componentOn<kits::BikeCamera>(bikeCamera)) follow->target = &vehicle.transform();
    showOnly(vehicle);
    show(bikeCamera);
}

void GamePlay_Handler::startInCar(sw::GameObject& vehicle) {
    setFill(fuelFiller, 1.0f);
    show(carUI);
    hide(flyingBikeConversionButtons);
    show(flyingCarConversionButtons);
    hide(carFlyingUI);
    show(convertToFlyingCar);
    hide(convertToCar);
    hide(flyCameraRotation);
    show(carCameraRotation);
    setGroundControl<kits::CarController>(vehicle, true);
    setBody(vehicle, carMass, true, sw::constraintsNone);
    hide(flyingCamera);
    if (auto* follow = route_steps::componentOn<kits::CarCamera>(carCamera))
        follow->playerCar = vehicle.getComponent<kits::CarController>();
    showOnly(vehicle);
    show(carCamera);
}

void GamePlay_Handler::showOnly(sw::GameObject& vehicle) {
    for (const auto& each : bikes) hide(each);
    vehicle.setActive(true);
}

sw::Sequence GamePlay_Handler::hideVehicleZeroLater() {
    co_await sw::wait(1.0f);
    if (GameConstants::vehicle_no <= 0 || bikes.empty()) co_return;
    if (sw::GameObject* first = bikes.front().get(); first && first->activeInHierarchy()) first->setActive(false);
}

bool GamePlay_Handler::isDrowned() const {
    const sw::GameObject* panel = vehicleDrowned.get();
    return panel && panel->activeInHierarchy();
}

// --- Form conversions. Each takes effect at once; only the conversion clip plays on. A drowned
// vehicle stays on the floor of the water: its conversion buttons do nothing.

void GamePlay_Handler::bikeToFlyButtonClicked() {
    sw::GameObject* vehicle = currentVehicle();
    if (!vehicle || isDrowned()) return;
    hide(bikeUI);
    show(flyingUI);
    hide(convetToFly);
    show(convertToBike);
    show(flyCameraRotation);
    hide(carCameraRotation);
    setGroundControl<kits::BikeController>(*vehicle, false);
    if (auto* body = vehicle->getComponent<sw::Rigidbody>()) body->useGravity = false;
    followWithFlightCamera(*vehicle, bikeFlightCameraOffset);
    playConversion(*vehicle, 1.0f);
    hide(bikeCamera);
}

void GamePlay_Handler::flyToBikeButtonClicked() {
    sw::GameObject* vehicle = currentVehicle();
    if (!vehicle || isDrowned()) return;
    show(bikeUI);
    hide(flyingUI);
    show(convetToFly);
    hide(convertToBike);
    hide(flyCameraRotation);
    hide(carCameraRotation);
    setGroundControl<kits::BikeController>(*vehicle, true);
    if (auto* body = vehicle->getComponent<sw::Rigidbody>()) {
        body->mass = bikeMass;
        body->useGravity = true;
    }
    hide(flyingCamera);
    if (auto* follow = route_steps::componentOn<kits::BikeCamera>(bikeCamera)) follow->target = &vehicle->transform();
    playConversion(*vehicle, -1.0f);
    show(bikeCamera);
}

void GamePlay_Handler::carToFlyButtonClicked() {
    sw::GameObject* vehicle = currentVehicle();
    if (!vehicle || isDrowned()) return;
    hide(carUI);
    show(flyingUI);
    hide(convertToFlyingCar);
    show(convertToCar);
    hide(carCameraRotation);
    show(flyCameraRotation);
    setGroundControl<kits::CarController>(*vehicle, false);
    if (auto* body = vehicle->getComponent<sw::Rigidbody>()) {
        body->useGravity = false;
        body->constraints = sw::freezeRotationZ;
    }
    followWithFlightCamera(*vehicle, carFlightCameraOffset);
    playConversion(*vehicle, 1.0f);
    hide(carCamera);
}

void GamePlay_Handler::flyToCarButtonClicked() {
    sw::GameObject* vehicle = currentVehicle();
    if (!vehicle || isDrowned()) return;
    show(carUI);
    hide(flyingUI);
    show(convertToFlyingCar);
    hide(convertToCar);
    show(carCameraRotation);
    hide(flyCameraRotation);
    setGroundControl<kits::CarController>(*vehicle, true);
    setBody(*vehicle, carMass, true, sw::constraintsNone);
    hide(flyingCamera);
    if (auto* follow = route_steps::componentOn<kits::CarCamera>(carCamera))
        follow->playerCar = vehicle->getComponent<kits::CarController>();
    playConversion(*vehicle, -1.0f);
    show(carCamera);
}

void GamePlay_Handler::takeOff() {
    if (isBikeNumber(GameConstants::vehicle_no)) bikeToFlyButtonClicked();
    else carToFlyButtonClicked();
}

// The flight camera rides under the vehicle from then on, back on the ground too.
void GamePlay_Handler::followWithFlightCamera(sw::GameObject& vehicle, sw::Vec3 offset) {
    sw::GameObject* camera = flyingCamera.get();
    if (!camera) return;
    auto* follow = camera->getComponent<kits::FlightCamera>();
    if (follow) follow->target = &vehicle;
    camera->setActive(true);
    if (follow) follow->offset = offset;
    camera->transform().setParent(&vehicle.transform());
}

// Bikes share the clip "FlyingAnim"; car n has its own, "FlyingAnim" + n. A negative speed runs
// the conversion backwards.
std::string GamePlay_Handler::conversionClip() const {
    const int number = GameConstants::vehicle_no;
    return isBikeNumber(number) ? std::string(conversionClipName) : conversionClipName + std::to_string(number);
}

void GamePlay_Handler::playConversion(sw::GameObject& vehicle, float clipSpeed) const {
    auto* animation = vehicle.getComponent<sw::Animation>();
    if (!animation) return;
    animation->setSpeed(conversionClip(), clipSpeed);
    animation->play();
}

// --- The frame: fuel, then distance and unlocks

void GamePlay_Handler::onFrame() {
    burnFuel();
    countDistance();
    unlockVehiclesByDistance();
}

void GamePlay_Handler::burnFuel() {
    sw::Image* gauge = fuelFiller.get();
    if (!gauge) return;
    if (gauge->fillAmount() > 0.0f) {
        gauge->setFillAmount(gauge->fillAmount() + sw::Time::deltaTime() * -fuelBurnPerSecond * speed);
    } else if (once) {
        // The vehicle rolls on for the second before the freeze.
        once = false;
        show(outOfFuelDialouge);
        freezeSoon();
    }
}

// Slow driving piles up until one step is long enough to count; standing still counts nothing. A
// drowned vehicle is not driving: nothing counts while the drowned panel is up.
void GamePlay_Handler::countDistance() {
    sw::GameObject* vehicle = currentVehicle();
    if (!vehicle) return;
    const sw::Vec3 here = vehicle->transform().position();
    if (isDrowned()) {
        lastPosition = here;
        return;
    }
    const float step = sw::distance(lastPosition, here) * countedFrameSeconds() * distanceScale;
    if (step <= smallestDistanceStep) return;
    distance += step;
    dis = step;
    GameConstants::distanceTravelled += step;
    lastPosition = here;
    if (sw::Text* text = distanceText.get()) text->text = twoDecimals(distance);
    saves().setFloat(GameConstants::distancePref, saves().getFloat(GameConstants::distancePref, 0.0f) + dis);
}

// Every frame counts as a frame of a 60-frames-a-second game at the time scale in force, so the
// same drive counts the same distance on any screen (a frozen game counts nothing).
float GamePlay_Handler::countedFrameSeconds() {
    const float realFrame = sw::Time::unscaledDeltaTime();
    if (realFrame <= 0.0f) return 0.0f;
    return countingFrameSeconds * (sw::Time::deltaTime() / realFrame);
}

// A key already set is left alone, so a long drive does not rewrite it every frame.
void GamePlay_Handler::unlockVehiclesByDistance() {
    const float total = saves().getFloat(GameConstants::distancePref, 0.0f);
    for (const DistanceUnlock& unlock : distanceUnlocks)
        if (total > unlock.above && saves().getInt(unlock.key) != 1) saves().setInt(unlock.key, 1);
}

// --- Time and fuel

// A run on its way to the main menu freezes no more: the freeze would hold up the menu's load or
// outlive the run and leave the menu at time scale 0.
void GamePlay_Handler::freezeSoon() {
    if (pendingFreeze_.running()) return; // the earlier freeze comes first anyway
    if (leavingForMainMenu()) return;
    pendingFreeze_ = startSequence(freeze());
}

sw::Sequence GamePlay_Handler::freeze() {
    co_await sw::wait(freezeDelay);
    sw::Time::setTimeScale(0.0f);
}

void GamePlay_Handler::runNormally() {
    stopSequence(pendingFreeze_);
    sw::Time::setTimeScale(1.0f);
}

void GamePlay_Handler::refuel() {
    once = true;
    runNormally();
    setFill(fuelFiller, 1.0f);
}

void GamePlay_Handler::VehicleCharged() { refuel(); }

void GamePlay_Handler::adResumeOnVideoComplete() {
    refuel();
    hide(outOfFuelDialouge);
}

void GamePlay_Handler::startTimeScale() { runNormally(); }

// --- Dialog buttons

// Once the loading screen for the main menu is up, it covers the pause button too.
void GamePlay_Handler::pauseButtonClicked() {
    if (leavingForMainMenu()) return;
    show(pauseDialouge);
    sw::Audio::setVolume(0.0f);
    freezeSoon();
}

void GamePlay_Handler::resumeButtonClicked() {
    hide(pauseDialouge);
    runNormally();
    sw::Audio::setVolume(1.0f);
}

void GamePlay_Handler::showRewardedVideo() { AdsPlugin::offerRewardedVideo(describe()); }

void GamePlay_Handler::mainMenuButtonClicked() {
    once = true;
    setFill(fuelFiller, 1.0f);
    runNormally();
    sw::Audio::setVolume(1.0f);
    if (leavingForMainMenu()) return; // one load is enough
    mainMenuLoad_ = startSequence(loadMainMenu());
}

bool GamePlay_Handler::leavingForMainMenu() const { return mainMenuLoad_.running(); }

sw::Sequence GamePlay_Handler::loadMainMenu() {
    show(LoadingScreen);
    co_await sw::wait(mainMenuDelay);
    // A freeze that ended in this same frame must not go with the player into the menu.
    runNormally();
    sw::Runtime::current().scenes().loadScene(mainMenuScene);
}

void GamePlay_Handler::restartButtonClicked() {
    hide(vehicleDrowned);
    sw::Runtime::current().scenes().loadScene(gamePlayScene);
}

// The horn sits on the bike camera's object, for cars too.
void GamePlay_Handler::hornButtonClicked() {
    if (auto* horn = route_steps::componentOn<sw::AudioSource>(bikeCamera)) horn->play();
}

void GamePlay_Handler::soundOnButtonClicked() { sw::Audio::setVolume(1.0f); }
void GamePlay_Handler::soundOffButtonClicked() { sw::Audio::setVolume(0.0f); }

void GamePlay_Handler::rateUsButtonClicked() { openStorePage(*this, storePageUrl, "storePageUrl"); }

// The controller's own trigger volume is the sea.
void GamePlay_Handler::onTriggerEnter(sw::Collider& other) {
    if (!route_steps::isVehicle(other)) return;
    show(vehicleDrowned);
    water::sink(other);
}

} // namespace steelwing
