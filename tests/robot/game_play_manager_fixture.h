/*
 * Builds a small level object by object, so that a test can drive the gameplay controller and read
 * its effects on the pieces around it. A test calls build() with a level number, raises events or
 * calls the controller, runs frames, and then looks at the recorded hook calls, the active flags
 * and the HUD's fields. build() must come before any use of the pointers, because it fills them.
 * It switches the controller's object on last, once its fields are set, and notes the game clock
 * at that moment; runUntil() measures its times from there.
 */
#pragma once
// A hand-built level around the gameplay controller: the robot (with a controller that records
// its hook calls), its camera rig, weapons, the HUD's pieces, the sound service, the form-change
// rig and an enemy, wired as the scene wires them.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/bike/bike_camera.h"
#include "kits/character_controller/camera_shake.h"
#include "kits/flight/aircraft_damage.h"
#include "kits/flight/flight_system.h"
#include "kits/minimap/minimap.h"
#include "kits/post_processing/post_processing.h"
#include "kits/shooter/enemy_damage.h"
#include "menus/sound_manager.h"
#include "robot/game_play_manager.h"
#include "robot/homing_missile_launcher.h"
#include "robot/level_model.h"
#include "tests/robot/robot_test_support.h"

namespace steelwing::testing {

// A character controller that records the game's hook calls instead of flying.
class RecordingHeroCtrl : public kits::HeroCtrl {
public:
    // What PlayerState() answers. StartFlying() and StopFlying() leave it alone, so a test sets it
    // by hand and decides when a requested change of state has taken place.
    bool flying = false;
    // Calls seen so far. Nothing here resets them, so a test that expects exactly one call has to
    // zero the counter first.
    int starts = 0, stops = 0, pickUps = 0;
    bool PlayerState() override { return flying; }
    void StartFlying() override { ++starts; }
    void StopFlying() override { ++stops; }
    void PickUpPerson() override { ++pickUps; }
    void SetPickUpAnimValue(bool) override {}
    void ChangeAnimator() override {}
    void GotoNormalMode() override {}
    void AutoAim() override {}
    SW_COMPONENT(RecordingHeroCtrl, SW_BASE(kits::HeroCtrl))
};

class GamePlayManagerTest : public RobotTest {
protected:
    // Reads the object's own flag, not its parents': a child left on under an inactive parent
    // still counts as on. A null pointer counts as off.
    static bool isOn(const sw::GameObject* o) { return o && o->activeSelf(); }
    static bool isOn(const sw::Handle<sw::GameObject>& h) { return isOn(h.get()); }
    // Turns an empty handle into an exception with a message, where a plain dereference would be
    // undefined behaviour.
    static sw::GameObject& obj(const sw::Handle<sw::GameObject>& h) {
        sw::GameObject* o = h.get();
        if (!o) throw std::runtime_error("missing object");
        return *o;
    }
    // The object is created under its parent first and gets its active flag afterwards; pass false
    // for pieces that a test expects to see switched on.
    static sw::GameObject* child(const char* name, sw::GameObject* parent, bool active = true) {
        sw::GameObject* o = sw::GameObject::create(name, &parent->transform());
        o->setActive(active);
        return o;
    }
    static std::shared_ptr<sw::AnimationClip> clip(const char* name, float seconds = 1.0f) {
        return std::make_shared<sw::AnimationClip>(name, seconds, false);
    }
    static sw::AudioSource* source(sw::GameObject* on, float seconds, bool loop) {
        auto* s = on->addComponent<sw::AudioSource>();
        // The clip takes its name from the object that carries it. With playOnAwake off, the
        // source stays silent until some code plays it.
        s->clip = std::make_shared<sw::AudioClip>(on->name(), seconds);
        s->loop = loop;
        s->playOnAwake = false;
        return s;
    }
    // A model whose first child carries an animation with these clips.
    sw::Animation* animatedModel(sw::GameObject* model, std::initializer_list<const char*> clips) {
        // The animation sits on a child called "Model", not on the model object itself, so code
        // that looks for it has to search below the object it is given.
        auto* a = child("Model", model)->addComponent<sw::Animation>();
        for (const char* name : clips) a->clips.push_back(clip(name));
        a->playAutomatically = false;
        return a;
    }

    // Builds the level; the controller comes up last, as the screen flow brings it up.
    void build(int level = 3) {
        // Set before any object exists, so that whatever reads the level number while the pieces
        // come up finds this test's level and not the one left by an earlier test.
        GameConstants::currentLevel = level;
        root = object("World");

        // Sounds.
        sw::GameObject* sound = object("SoundManager");
        // The pattern used for most components below: switch the object off, add the component,
        // fill its fields, switch it on. Activation then happens with both sources in place;
        // adding the component to an active object would bring it up with empty fields.
        sound->setActive(false);
        sounds = sound->addComponent<SoundManager>();
        beep = source(child("WarningBeep", sound), 2.0f, true);
        spark = source(child("Spark", sound), 1.0f, true);
        sounds->warningBeep = beep;
        sounds->spark = spark;
        sound->setActive(true);

        // The robot.
        sw::GameObject* robotObject = object("Robot", {0, 1, 0}, "Player", &root->transform());
        robotObject->setActive(false);
        robotObject->addComponent<sw::Rigidbody>()->useGravity = false;
        heroCamera = robotObject->addComponent<kits::HeroCamera>();
        ctrl = robotObject->addComponent<RecordingHeroCtrl>();
        extension = robotObject->addComponent<HeroControllerExtension>();
        // Assigned while the robot is still off, and itself left off, so that a test can see the
        // weapon being shown.
        extension->miniGun = child("MiniGun", robotObject, false);
        robotObject->setActive(true);
        robot = robotObject;
        rig = object("PlayerCam");
        shake = rig->addComponent<kits::CameraShake>();

        // Weapons, held inactive so that they do nothing by themselves.
        sw::GameObject* guns = object("Guns");
        guns->setActive(false);
        gun1 = guns->addComponent<MiniGun_FireScript_Handler>();
        gun2 = guns->addComponent<MiniGun_FireScript_Handler>();
        gunRig = child("GunRig", guns)->addComponent<sw::Animation>();
        gunRig1 = child("GunRig1", guns)->addComponent<sw::Animation>();
        for (sw::Animation* a : {gunRig, gunRig1}) {
            a->clips = {clip("gun_open"), clip("gun_close")};
            a->playAutomatically = false;
        }
        // Unlike the two guns, the launcher stands on an active object of its own, so a rocket
        // request can run through its code.
        launcher = object("Launcher")->addComponent<LauncherMechanics_Handler>();

        // The HUD.
        sw::GameObject* hudObject = object("HUD");
        hudObject->setActive(false);
        hud = hudObject->addComponent<GpUiManager>();
        hud->criminalCount = child("KillCounter", hudObject)->addComponent<sw::Text>();
        hud->healthBarFiller = child("HealthBar", hudObject)->addComponent<sw::Image>();
        // The robot's controls are the one control canvas that starts on. The other two start off,
        // which lets a test recognise a change of form by the canvas that comes up.
        hud->robotCanvas = child("RobotControls", hudObject);
        hud->rccCanvas = child("RccControls", hudObject, false);
        hud->jetCanvas = child("JetControls", hudObject, false);
        hud->objectiveDialogue = child("ObjectiveDialog", hudObject, false);
        hud->levelCompleteDialogue = child("LevelCompleteDialog", hudObject, false);
        hud->levelFailDialogue = child("LevelFailDialog", hudObject, false);
        hud->dummyLoading = child("DummyLoading", hudObject, false);
        sw::GameObject* rocketButton = child("RocketButton", hudObject);
        // The image is placed under the button before the HUD is switched on, so the button
        // already has this child when the HUD comes up.
        child("Refill", rocketButton, false)->addComponent<sw::Image>();
        hud->rocketLauncherButton = rocketButton->addComponent<sw::Button>();
        hudObject->setActive(true);

        // The level set-up, held inactive: only its objective call is used.
        sw::GameObject* setUp = object("LevelHandler");
        setUp->setActive(false);
        levelHandler = setUp->addComponent<LevelHandler>();
        levelHandler->levelModel = child("Level", setUp)->addComponent<LevelModel>();
        levelHandler->objectiveText = "Take them down.";

        // The form-change rig.
        sw::GameObject* forms = object("Forms");
        groundcarParent = child("GroundCarParent", forms, false);
        // Its own flag is on while its parent is off, so the bike becomes active in the scene as
        // soon as the parent is switched on.
        groundBike = child("GroundBike", groundcarParent);
        // A pose away from the origin, so that a bike which was moved to a start point can be told
        // from one that stayed.
        groundBike->transform().setLocalPosition({10, 0, 4});
        groundBike->transform().setLocalEulerAngles({0, 90, 0});
        bikeCamera = child("BikeCamera", forms, false);
        bikeFollow = bikeCamera->addComponent<kits::BikeCamera>();
        transferRobo = child("TransferRobo", forms, false);
        roboBikeAnim = animatedModel(transferRobo, {"converttobike", "converttorobot"});
        convertedBike = child("ConvertedBike", forms, false);
        flyingBikeAnim = animatedModel(convertedBike, {"StartFly", "CloseFly"});
        jetParent = child("JetParent", forms, false);
        jet = child("Jet", jetParent);
        flight = jet->addComponent<kits::FlightSystem>();
        jetDamage = jet->addComponent<kits::AircraftDamage>();
        // Nine children, so the valid indices run from 0 to 8. The kill test reads child(8) as the
        // end camera, so a child added to the jet before this loop would shift the indices and
        // make that test look at the wrong object.
        for (int i = 0; i <= 8; ++i) child(("Part" + std::to_string(i)).c_str(), jet, false);
        jetcam = child("JetCam", forms, false);
        post = jetcam->addComponent<kits::PostProcessing>();
        post->effects.push_back({kits::PostProcessing::chromaticAberration, false, 1.0f});
        carButton = child("CarButton", forms, false);
        robotButton = child("RobotButton", forms, false);
        flyingcarActiveButton = child("FlyingCarActiveButton", forms, false);
        flyingcarDeActiveButton = child("FlyingCarDeActiveButton", forms, false);
        boostParticles = child("BoostParticles", forms, false);
        minimap = object("MinimapCamera")->addComponent<kits::Minimap>();
        jetHealth = object("JetHealthBar")->addComponent<sw::Image>();
        conversionSound = source(object("ConversionSound"), 1.0f, false);
        boostSound = source(object("BoostSound"), 1.0f, false);

        // Set pieces of the controller.
        dust = object("Dust");
        // These pieces start off because the tests watch for them to be switched on: the map
        // within the first frame, the dust on landing, the death scene when the robot dies.
        dust->setActive(false);
        deathScene = object("RobotDeathScene");
        deathScene->setActive(false);
        // On by its own flag but hidden with the death scene, so it shows together with it.
        flares = child("Flares", deathScene);
        map = object("Map");
        map->setActive(false);
        flyingButtons = object("FlyingConversionButtons");
        flyingButtons->setActive(false);
        robocarButtons = object("RobocarConversionButtons");
        robocarButtons->setActive(false);

        // Something to shoot at.
        enemy = object("Enemy", {0, 0, 10}, "Enemy");
        enemyDamage = enemy->addComponent<kits::EnemyDamage>();
        // High enough to outlast the hits in the tests: one rocket takes 2000, which leaves 98000,
        // so the enemy survives and adds no kill of its own to the count.
        enemyDamage->hitPoints = 100000.0f;

        sw::GameObject* controller = object("GamePlayManager");
        // Must stay off until the last assignment below. On activation the controller looks up
        // components on myPlayer and playerCam, and a test checks the results straight after
        // build(), before any frame has run.
        controller->setActive(false);
        gpm = controller->addComponent<GamePlayManager>();
        gpm->myPlayer = robot;
        gpm->playerCam = rig;
        gpm->dustParticles = dust;
        gpm->miniGunFireHandler = gun1;
        gpm->miniGunFireHandler2 = gun2;
        gpm->rocketLauncherHandler = launcher;
        gpm->gpUiManager = hud;
        gpm->levelHandler = levelHandler;
        gpm->groundBike = groundBike;
        gpm->convertedBike = convertedBike;
        gpm->bikeCamera = bikeCamera;
        gpm->jet = jet;
        gpm->jetcam = jetcam;
        gpm->transferRobo = transferRobo;
        gpm->flyingcarActiveButton = flyingcarActiveButton;
        gpm->flyingcarDeActiveButton = flyingcarDeActiveButton;
        gpm->carButton = carButton;
        gpm->robotButton = robotButton;
        gpm->jetParent = jetParent;
        gpm->groundcarParent = groundcarParent;
        gpm->robotConversionSound = conversionSound;
        gpm->boostSound = boostSound;
        gpm->boostParticles = boostParticles;
        gpm->healthBarFiller = jetHealth;
        gpm->Gun = gunRig;
        gpm->Gun1 = gunRig1;
        gpm->map = map;
        gpm->timeToTransform = 1.5f;
        gpm->robotDeathScene = deathScene;
        gpm->flareParticles = flares;
        gpm->minimapHandler = minimap;
        gpm->flyingConversionButtons = flyingButtons;
        gpm->robocarConversionButtons = robocarButtons;
        controller->setActive(true);
        // Read right after activation with no frame in between, so the delays that the controller
        // starts when it comes up are measured from zero.
        levelStart = runtime.gameClock();
    }

    // runUntil() compares this with the requested time less 1e-6, so that a rounding error in the
    // clock does not cost an extra frame. A time that has already passed runs no frame at all.
    double sinceStart() const { return runtime.gameClock() - levelStart; }
    // Runs frames until `seconds` of game time have passed since the level was built.
    void runUntil(double seconds) {
        while (sinceStart() < seconds - 1e-6) runtime.runFrame();
    }
    std::string killCounter() const {
        const sw::Text* t = hud->criminalCount.get();
        return t ? t->text : std::string("<none>");
    }

    // Plain pointers that own nothing and are null until build() has run. They are not cleared
    // when an object is destroyed, so a test that destroys one must not use its pointer
    // afterwards.
    sw::GameObject* root = nullptr;
    SoundManager* sounds = nullptr;
    sw::AudioSource* beep = nullptr;
    sw::AudioSource* spark = nullptr;
    sw::GameObject* robot = nullptr;
    kits::HeroCamera* heroCamera = nullptr;
    RecordingHeroCtrl* ctrl = nullptr;
    HeroControllerExtension* extension = nullptr;
    sw::GameObject* rig = nullptr;
    kits::CameraShake* shake = nullptr;
    MiniGun_FireScript_Handler* gun1 = nullptr;
    MiniGun_FireScript_Handler* gun2 = nullptr;
    sw::Animation* gunRig = nullptr;
    sw::Animation* gunRig1 = nullptr;
    LauncherMechanics_Handler* launcher = nullptr;
    GpUiManager* hud = nullptr;
    LevelHandler* levelHandler = nullptr;
    sw::GameObject* groundcarParent = nullptr;
    sw::GameObject* groundBike = nullptr;
    sw::GameObject* bikeCamera = nullptr;
    kits::BikeCamera* bikeFollow = nullptr;
    sw::GameObject* transferRobo = nullptr;
    sw::Animation* roboBikeAnim = nullptr;
    sw::GameObject* convertedBike = nullptr;
    sw::Animation* flyingBikeAnim = nullptr;
    sw::GameObject* jetParent = nullptr;
    sw::GameObject* jet = nullptr;
    kits::FlightSystem* flight = nullptr;
    kits::AircraftDamage* jetDamage = nullptr;
    // Stands beside jetParent and not under it, so the jet's camera can be switched without
    // touching the jet.
    sw::GameObject* jetcam = nullptr;
    kits::PostProcessing* post = nullptr;
    sw::GameObject* carButton = nullptr;
    sw::GameObject* robotButton = nullptr;
    sw::GameObject* flyingcarActiveButton = nullptr;
    sw::GameObject* flyingcarDeActiveButton = nullptr;
    sw::GameObject* boostParticles = nullptr;
    kits::Minimap* minimap = nullptr;
    sw::Image* jetHealth = nullptr;
    sw::AudioSource* conversionSound = nullptr;
    sw::AudioSource* boostSound = nullptr;
    sw::GameObject* dust = nullptr;
    sw::GameObject* deathScene = nullptr;
    sw::GameObject* flares = nullptr;
    sw::GameObject* map = nullptr;
    sw::GameObject* flyingButtons = nullptr;
    sw::GameObject* robocarButtons = nullptr;
    sw::GameObject* enemy = nullptr;
    kits::EnemyDamage* enemyDamage = nullptr;
    GamePlayManager* gpm = nullptr;
    // Game clock reading at the end of build(), the zero point of sinceStart().
    double levelStart = 0.0;
};

} // namespace steelwing::testing
