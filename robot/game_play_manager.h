#pragma once
// The gameplay controller of the robot mode: the hub between the components that report what
// happens in a level (level set-up, HUD, objective triggers, set pieces, the robot's hooks and
// weapons, the level-end dialog) and the ones that act on it (the robot's controller and its
// extension, the HUD, the weapons).
//
// It subscribes to its 52 reports when enabled and drops them when disabled, so a report raised
// while it is off is lost. It counts kills and ends shooting levels (slow-motion end camera, then
// the level-complete dialog 2.5 s of game time after the last kill), stages the robot's form
// changes (robot, ground bike, flying bike) and brokers every exchange of fire: the miniguns'
// and missiles' hits on enemies, the enemies' shots on the robot, the low-health warning and the
// death scene.
//
// The one live controller is `instance`; the controller of a reloaded scene takes it over from
// the destroyed one.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/sequence.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "kits/character_controller/camera_shake.h"
#include "kits/character_controller/hero_camera.h"
#include "kits/character_controller/hero_ctrl.h"
#include "kits/minimap/minimap.h"
#include "robot/hero_controller_extension.h"
#include "robot/launcher_mechanics_handler.h"
#include "robot/level_handler.h"
#include "robot/mini_gun_fire_script_handler.h"
#include "robot_hud/gp_ui_manager.h"

namespace steelwing {

class HomingMissile_Launcher;

class GamePlayManager : public sw::Component {
public:
    static inline sw::Handle<GamePlayManager> instance;

    sw::Handle<kits::HeroCamera> playerCamera;                // taken from myPlayer when created
    sw::Handle<kits::HeroCtrl> playerController;              // taken from myPlayer when created
    sw::Handle<HeroControllerExtension> playerControllerExtension; // taken from myPlayer when created
    sw::Handle<sw::GameObject> myPlayer;
    sw::Handle<sw::GameObject> playerCam;                     // the robot's camera rig
    sw::Handle<kits::CameraShake> camObj;                     // taken from playerCam when created
    sw::Handle<sw::GameObject> dustParticles;
    sw::Handle<MiniGun_FireScript_Handler> miniGunFireHandler;
    sw::Handle<MiniGun_FireScript_Handler> miniGunFireHandler2;
    sw::Handle<LauncherMechanics_Handler> rocketLauncherHandler;
    sw::Handle<GpUiManager> gpUiManager;
    sw::Handle<LevelHandler> levelHandler;
    sw::Handle<sw::Transform> pickingUpPosition;              // set by the level set-up
    int totalEnemiesToKill = 0;
    int enemiesKilledSoFar = 0;
    int currentLevelType = 0;                                 // 1 shooting, 2 rescue, 3 dual, 0 unknown
    std::vector<std::shared_ptr<sw::Texture>> robotBodyTexture; // one per robot
    std::vector<std::shared_ptr<sw::Texture>> bikeTexture;      // one per robot
    std::shared_ptr<sw::Material> bikeMat;
    std::shared_ptr<sw::Material> robotBody;
    std::vector<std::shared_ptr<sw::Mesh>> robotBodyModel;     // one per robot: each has its own shape
    sw::Handle<sw::Renderer> robotBodyRenderer;               // draws the robot's body
    // The form-change rig.
    sw::Handle<sw::GameObject> groundBike;
    sw::Handle<sw::GameObject> convertedBike;                 // bike <-> flying bike model
    sw::Handle<sw::Animation> convertedFlyingbikeAnim;        // taken at start
    sw::Handle<sw::Animation> convertedRoboBikeAnim;          // taken at start
    sw::Handle<sw::GameObject> bikeCamera;
    sw::Handle<sw::GameObject> jet;                           // the flying bike
    sw::Handle<sw::GameObject> jetcam;
    sw::Handle<sw::GameObject> transferRobo;                  // robot <-> bike model
    sw::Handle<sw::GameObject> flyingcarActiveButton;
    sw::Handle<sw::GameObject> flyingcarDeActiveButton;
    sw::Handle<sw::GameObject> carButton;
    sw::Handle<sw::GameObject> robotButton;
    sw::Handle<sw::GameObject> jetParent;
    sw::Handle<sw::GameObject> groundcarParent;
    sw::Handle<sw::GameObject> dummyEnv;                      // off when created
    sw::Handle<sw::AudioSource> robotConversionSound;
    sw::Handle<sw::AudioSource> boostSound;
    sw::Handle<sw::GameObject> boostParticles;
    sw::Handle<sw::Image> healthBarFiller;                    // the flying form's health
    sw::Handle<sw::Animation> Gun;
    sw::Handle<sw::Animation> Gun1;
    sw::Handle<sw::GameObject> map;
    float timeToTransform = 1.5f;
    sw::Handle<sw::GameObject> robotDeathScene;
    sw::Handle<sw::GameObject> flareParticles;
    sw::Handle<kits::Minimap> minimapHandler;
    sw::Handle<sw::GameObject> flyingConversionButtons;       // bike levels
    sw::Handle<sw::GameObject> robocarConversionButtons;      // robot levels
    sw::Handle<sw::GameObject> dummyenv;                      // off at start
    sw::SequenceHandle fireCo;                                // the gun opening in progress

    static constexpr float endSlowScale = 0.3f;
    static constexpr float endMidScale = 0.6f;
    static constexpr float levelCompleteDelay = 2.5f;
    static constexpr float gunOpenSeconds = 0.7f;
    static constexpr float gunClipSpeed = 5.0f;
    static constexpr float transformClipSpeed = 1.2f;
    static constexpr float boostSpeed = 150.0f;
    static constexpr float cruiseSpeed = 5.0f;
    static constexpr float flyingBikeLift = 3.0f;
    static constexpr float missileDamage = 2000.0f;
    static constexpr float beepSeconds = 10.0f;
    static constexpr float sparkSeconds = 3.0f;
    static constexpr float jetHitBarLoss = 0.2f;
    static constexpr int freeLevelHealthReward = 10;

    void onCreated() override;
    void onEnabled() override;
    void onStarted() override;
    void onDisabled() override;

    // Called by the enemies' death hooks: counts a kill on the live controller.
    static void EnemyDied();

    // --- Level flow
    void SetPickUpPosition(sw::Transform* pickPoint);
    void SetLevelType(int type);
    void SetLevelObjectiveText(const std::string& text);
    void ShowWeaponary();
    void SetStartPosition(sw::Transform* startPoint);
    void SetEnemiesToKill(int enemyCount);
    void ShowLevelObjective();
    void ShowControls(sw::GameObject* dialogueReference);
    void OnPickingPosition();
    void LevelCompleteHandler();
    void EnemyKilled();
    void OnNextPressed();
    void OnRestartPressed();
    void TutuorialEnd();
    void OnDropingPosition();
    void SetGamePaused(bool value);
    void SetFlying(bool value);
    void SetTexture();

    // --- The robot
    void OnFlyPressed();
    void OnPickUpPressed();
    void DisableJoyStick();
    void StopRobotFlying();
    void RobotFlyingStopped();
    void HasPickedUpPerson();

    // --- Combat, health and warnings
    void OnFireDown();
    void OnFireUp();
    void OnFirePressed(bool check);
    void OnEquipWeaponPressed();
    void OnRocketFirePressed();
    void SetRocketButton(bool check);
    void GunBulletsFired(sw::GameObject* enemy);
    void SetYAxis(int minY, int maxY);
    void RocketFired(sw::GameObject* enemy, HomingMissile_Launcher* referenceObject);
    void ConsumePlayerHealth(float damage);
    void NormalizedHealthLeft(float healthLeft);
    void ShowWarning();
    void CancelWarning();
    void OnLandingEffect();
    void OnRobotDied();
    void JethealthBar();

    // --- Form changes
    void ConvertToGroundBike();
    void ConverToRobot();
    void FlyingBikeActive();
    void GroundCarActive();
    void BoostActive();
    void BoostDeActive();

    SW_COMPONENT(GamePlayManager, SW_FIELD(playerCamera), SW_FIELD(playerController),
                 SW_FIELD(playerControllerExtension), SW_FIELD(myPlayer), SW_FIELD(playerCam), SW_FIELD(camObj),
                 SW_FIELD(dustParticles), SW_FIELD(miniGunFireHandler), SW_FIELD(miniGunFireHandler2),
                 SW_FIELD(rocketLauncherHandler), SW_FIELD(gpUiManager), SW_FIELD(levelHandler),
                 SW_FIELD(pickingUpPosition), SW_FIELD(totalEnemiesToKill), SW_FIELD(enemiesKilledSoFar),
                 SW_FIELD(currentLevelType), SW_FIELD(robotBodyTexture), SW_FIELD(bikeTexture), SW_FIELD(bikeMat),
                 SW_FIELD(robotBody), SW_FIELD(robotBodyModel), SW_FIELD(robotBodyRenderer), SW_FIELD(groundBike), SW_FIELD(convertedBike), SW_FIELD(convertedFlyingbikeAnim),
                 SW_FIELD(convertedRoboBikeAnim), SW_FIELD(bikeCamera), SW_FIELD(jet), SW_FIELD(jetcam),
                 SW_FIELD(transferRobo), SW_FIELD(flyingcarActiveButton), SW_FIELD(flyingcarDeActiveButton),
                 SW_FIELD(carButton), SW_FIELD(robotButton), SW_FIELD(jetParent), SW_FIELD(groundcarParent),
                 SW_FIELD(dummyEnv), SW_FIELD(robotConversionSound), SW_FIELD(boostSound), SW_FIELD(boostParticles),
                 SW_FIELD(healthBarFiller), SW_FIELD(Gun), SW_FIELD(Gun1), SW_FIELD(map), SW_FIELD(timeToTransform),
                 SW_FIELD(robotDeathScene), SW_FIELD(flareParticles), SW_FIELD(minimapHandler),
                 SW_FIELD(flyingConversionButtons), SW_FIELD(robocarConversionButtons), SW_FIELD(dummyenv),
                 SW_OP(SetLevelType), SW_OP(SetEnemiesToKill), SW_OP(ShowLevelObjective), SW_OP(OnPickingPosition),
                 SW_OP(LevelCompleteHandler), SW_OP(EnemyKilled), SW_OP(OnNextPressed), SW_OP(OnRestartPressed),
                 SW_OP(SetGamePaused), SW_OP(SetFlying), SW_OP(SetTexture), SW_OP(OnFlyPressed),
                 SW_OP(OnPickUpPressed), SW_OP(DisableJoyStick), SW_OP(OnFireDown), SW_OP(OnFireUp),
                 SW_OP(OnFirePressed), SW_OP(OnEquipWeaponPressed), SW_OP(OnRocketFirePressed),
                 SW_OP(ConsumePlayerHealth), SW_OP(NormalizedHealthLeft), SW_OP(ShowWarning), SW_OP(CancelWarning),
                 SW_OP(OnLandingEffect), SW_OP(OnRobotDied), SW_OP(JethealthBar), SW_OP(ConvertToGroundBike),
                 SW_OP(ConverToRobot), SW_OP(FlyingBikeActive), SW_OP(GroundCarActive), SW_OP(BoostActive),
                 SW_OP(BoostDeActive))

private:
    // Adds (true) or removes (false) every handler of this controller.
    void wire(bool subscribe);
    void onAircraftHit(sw::GameObject* aircraft);
    void damageEnemy(sw::GameObject* enemy, float damage);
    void setFlyingBikeSpeed(float speed);
    void followOnMinimap(const sw::Handle<sw::GameObject>& unit);
    static void playClip(const sw::Handle<sw::Animation>& animation, const char* clip, float speed);

    sw::Sequence ConversionButtonsHandler();
    sw::Sequence UpdateEnemyBar(float wait);
    sw::Sequence JetEndCamActive();
    sw::Sequence equipWeaponHandler();
    sw::Sequence gunOpening();
    sw::Sequence beepOff();
    sw::Sequence HideParticles();
    sw::Sequence ManageDeathScene();
    sw::Sequence ActivategroundedBike();
    sw::Sequence ActivateRobot();
    sw::Sequence ActivateFlyingBike();
    sw::Sequence groundcarpos();
    sw::Sequence groundBikeOnceLanded();
    void beginGroundBikeChange();
    bool landsInZones() const;
};

} // namespace steelwing
