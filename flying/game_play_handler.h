#pragma once
// The flying mode's gameplay controller, one per "GamePlayFlyingCF" scene. When the scene starts it
// brings up the vehicle the garage chose (GameConstants::vehicle_no: 0..2 bikes, 3 and up cars) in
// its ground form, with its control set, its ground camera and the minimap on it. Then, every
// frame, it burns fuel from the gauge, counts the distance driven (this run and the saved total)
// and unlocks garage vehicles once the saved total passes their thresholds.
//
// Its buttons switch the vehicle between its ground and flying forms, pause and resume, offer a
// rewarded video that refuels, restart the scene and go back to "MainMenuFlying". The route
// objectives reach it through `instance`: its vehicle list, cameras, fade overlay, level manager
// and VehicleCharged().
//
// Water: the controller's own trigger volume is the sea; a vehicle that drives in sinks to the sea
// floor and the drowned panel comes up; while it is up no distance counts and the vehicle cannot
// change form.
//
// Freezing: the pause button and an empty tank freeze the game (time scale 0) one second later,
// so their dialog can come up while the world still moves. Anything that puts the time scale back
// to 1 within that second also calls the pending freeze off. Once the run is on its way to the
// main menu nothing freezes it, and the menu always comes up at time scale 1.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/minimap/minimap.h"

namespace steelwing {

class AdsPlugin;
class LevelManager;

class GamePlay_Handler : public sw::Component {
public:
    // The scene's controller; reads empty once its scene is gone.
    static inline sw::Handle<GamePlay_Handler> instance;

    sw::Handle<sw::GameObject> pauseDialouge;
    sw::Handle<sw::GameObject> outOfFuelDialouge;
    sw::Handle<sw::GameObject> LoadingScreen;
    sw::Handle<sw::GameObject> flyingUI;     // flying controls, bikes and cars alike
    sw::Handle<sw::GameObject> bikeUI;       // a bike's ground controls
    sw::Handle<sw::GameObject> flyingCamera; // carries the flight kit's FlightCamera
    sw::Handle<sw::GameObject> bikeCamera;   // carries the BikeCamera and the horn
    sw::Handle<sw::GameObject> convetToFly;
    sw::Handle<sw::GameObject> convertToBike;
    sw::Handle<sw::GameObject> flyingBikeConversionButtons;
    sw::Handle<sw::GameObject> flyingCarConversionButtons;
    sw::Handle<sw::GameObject> carUI;        // a car's ground controls
    sw::Handle<sw::GameObject> carFlyingUI;  // only switched off at start-up
    sw::Handle<sw::GameObject> convertToFlyingCar;
    sw::Handle<sw::GameObject> convertToCar;
    sw::Handle<sw::GameObject> carCamera;    // carries the CarCamera
    sw::Handle<sw::GameObject> flyCameraRotation;
    sw::Handle<sw::GameObject> carCameraRotation;
    // Every vehicle of the mode, by vehicle number.
    std::vector<sw::Handle<sw::GameObject>> bikes;
    sw::Handle<sw::Image> fuelFiller;        // the fuel level is its fill amount
    float speed = 1.0f;                      // fuel burn factor: 1 empties a full tank in 100 s
    sw::Vec3 lastPosition{};                 // where the last counted distance step ended
    float distance = 0.0f;                   // this run, in kilometres as shown
    sw::Handle<sw::Text> distanceText;
    int carSelected = 0;
    int bikeSelected = 0;
    sw::Handle<sw::GameObject> fadeInFadeOut; // full-screen fade of the bike door scenes
    sw::Handle<LevelManager> LM;
    sw::Handle<kits::Minimap> miniMap;
    bool once = true;                        // the out-of-fuel step is armed
    float dis = 0.0f;                        // the last counted distance step
    sw::Handle<sw::GameObject> vehicleDrowned;
    // The game's store page, opened by the rate-us button.
    std::string storePageUrl;

    static constexpr float bikeMass = 2500.0f;
    static constexpr float carMass = 1350.0f;
    static constexpr float freezeDelay = 1.0f;
    static constexpr float mainMenuDelay = 1.5f;
    static constexpr float fuelBurnPerSecond = 0.01f;
    static constexpr float distanceScale = 0.05f;
    // Distance counts frames as a game at 60 frames a second does, whatever the frame rate.
    static constexpr float countingFrameSeconds = 1.0f / 60.0f;
    static constexpr float smallestDistanceStep = 0.001f;
    static constexpr sw::Vec3 bikeFlightCameraOffset{20.0f, 0.4f, 5.0f};
    static constexpr sw::Vec3 carFlightCameraOffset{7.0f, 0.3f, 7.0f};

    // The vehicle in play (bikes at GameConstants::vehicle_no), or nullptr.
    sw::GameObject* currentVehicle() const;
    static bool isBikeNumber(int vehicleNumber) { return vehicleNumber < 3; }
    // The vehicle has gone into the water: the drowned panel is up.
    bool isDrowned() const;

    void onCreated() override;
    void onEnabled() override;
    void onStarted() override;
    void onFrame() override;
    void onDisabled() override;
    void onTriggerEnter(sw::Collider& other) override;

    // --- Buttons (bound in the scene)
    void bikeToFlyButtonClicked();
    void flyToBikeButtonClicked();
    void carToFlyButtonClicked();
    void flyToCarButtonClicked();
    void pauseButtonClicked();
    void resumeButtonClicked();
    void showRewardedVideo();
    void mainMenuButtonClicked();
    void restartButtonClicked();
    void hornButtonClicked();
    void soundOnButtonClicked();
    void soundOffButtonClicked();
    void rateUsButtonClicked();
    void startTimeScale();

    // --- Called by the levels, the route objectives and the ad service
    // The vehicle in play takes its flying form, as its conversion button does (a level that
    // starts in the air).
    void takeOff();
    // A charging station has filled the tank; an open out-of-fuel dialog stays open.
    void VehicleCharged();
    // A rewarded video paid out: the tank is full and the out-of-fuel dialog closes.
    void adResumeOnVideoComplete();

    SW_COMPONENT(GamePlay_Handler, SW_FIELD(pauseDialouge), SW_FIELD(outOfFuelDialouge), SW_FIELD(LoadingScreen),
                 SW_FIELD(flyingUI), SW_FIELD(bikeUI), SW_FIELD(flyingCamera), SW_FIELD(bikeCamera),
                 SW_FIELD(convetToFly), SW_FIELD(convertToBike), SW_FIELD(flyingBikeConversionButtons),
                 SW_FIELD(flyingCarConversionButtons), SW_FIELD(carUI), SW_FIELD(carFlyingUI),
                 SW_FIELD(convertToFlyingCar), SW_FIELD(convertToCar), SW_FIELD(carCamera),
                 SW_FIELD(flyCameraRotation), SW_FIELD(carCameraRotation), SW_FIELD(bikes), SW_FIELD(fuelFiller),
                 SW_FIELD(speed), SW_FIELD(lastPosition), SW_FIELD(distance), SW_FIELD(distanceText),
                 SW_FIELD(carSelected), SW_FIELD(bikeSelected), SW_FIELD(fadeInFadeOut), SW_FIELD(LM),
                 SW_FIELD(miniMap), SW_FIELD(once), SW_FIELD(dis), SW_FIELD(vehicleDrowned), SW_FIELD(storePageUrl),
                 SW_OP(bikeToFlyButtonClicked), SW_OP(flyToBikeButtonClicked), SW_OP(carToFlyButtonClicked),
                 SW_OP(flyToCarButtonClicked), SW_OP(pauseButtonClicked), SW_OP(resumeButtonClicked),
                 SW_OP(showRewardedVideo), SW_OP(mainMenuButtonClicked), SW_OP(restartButtonClicked),
                 SW_OP(hornButtonClicked), SW_OP(soundOnButtonClicked), SW_OP(soundOffButtonClicked),
                 SW_OP(rateUsButtonClicked), SW_OP(startTimeScale), SW_OP(VehicleCharged),
                 SW_OP(adResumeOnVideoComplete))

private:
    void startOnBike(sw::GameObject& vehicle);
    void startInCar(sw::GameObject& vehicle);
    void showOnly(sw::GameObject& vehicle);
    void followWithFlightCamera(sw::GameObject& vehicle, sw::Vec3 offset);
    void playConversion(sw::GameObject& vehicle, float clipSpeed) const;
    std::string conversionClip() const;

    void burnFuel();
    void countDistance();
    static float countedFrameSeconds();
    static void unlockVehiclesByDistance();
    // Full tank, out-of-fuel step armed, normal time.
    void refuel();
    void runNormally();
    void freezeSoon();

    sw::Sequence freeze();
    sw::Sequence hideVehicleZeroLater();
    sw::Sequence loadMainMenu();

    // On the way to the main menu: the loading screen is up and the menu loads when it ends.
    bool leavingForMainMenu() const;

    sw::SequenceHandle pendingFreeze_;
    sw::SequenceHandle mainMenuLoad_;
    sw::Handle<AdsPlugin> rewardSource_;
};

} // namespace steelwing
