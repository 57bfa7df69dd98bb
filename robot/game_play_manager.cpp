/*
 * Ties the gameplay of the robot scene together: events from the HUD, level, weapon and health
 * components arrive here and become calls on the player, the HUD, the cameras and the sound
 * service. The wire method holds the table of those events, linked on enable and unlinked on
 * disable. Kills are counted against a target set by the level; reaching it ends a numbered level
 * or pays out health in a free one. Changes between robot, ground bike and flying bike are timed
 * sequences in which a transition model takes over the pose of the old form and passes it to the
 * new one.
 */
#include "robot/game_play_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "kits/bike/bike_camera.h"
#include "kits/flight/aircraft_damage.h"
#include "kits/flight/flight_system.h"
#include "kits/post_processing/post_processing.h"
#include "kits/shooter/enemy_attack.h"
#include "kits/shooter/enemy_damage.h"
#include "menus/sound_manager.h"
#include "robot/game_manager.h"
#include "robot/homing_missile_launcher.h"
#include "robot/level_end_handler.h"
#include "robot_hud/accident_handler.h"
#include "robot_hud/ambulance_handler.h"
#include "robot_hud/drop_person.h"
#include "robot_hud/final_spot_handler.h"
#include "robot_hud/hiest_handler.h"
#include "robot_hud/jet_to_robot_conversion_triger.h"
#include "robot_hud/objective_dialogue_handler.h"
#include "robot_hud/pause_handler.h"
#include "robot_hud/person_hit_handler.h"
#include "robot_hud/petrol_pump_blast_handler.h"
#include "robot_hud/pick_up_handler.h"
#include "robot_hud/robot_battle_handler.h"
#include "robot_hud/roof_top_fire_handler.h"
#include "robot_hud/trios_level_handler.h"
#include "robot_hud/tutorial_handler.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(GamePlayManager)

namespace {

constexpr const char* sceneName = "GamePlay";
// In a level of this type reaching the kill target does not complete the level; EnemyKilled leaves
// the ending to other events.
constexpr int dualLevelType = 3;
// In this level a cleared wave pays the health reward once; in the other free levels it pays
// twice.
constexpr int healthRewardOnlyOnceLevel = 17;
// An index counted from 0, so the flying bike needs at least nine children to have an end camera.
constexpr int endCameraChild = 8;
constexpr int minigunMinDamage = 3;
constexpr int minigunMaxDamage = 7;
constexpr float endMidScaleAfter = 0.2f;
constexpr float endNormalScaleAfter = 2.0f;
constexpr float equipPulseSeconds = 0.1f;
constexpr float landingShake = 0.2f;
constexpr float dustSeconds = 0.5f;
constexpr float failAfterSparks = 1.0f;
constexpr float backButtonAfter = 2.0f;
constexpr float landingStepSeconds = 1.0f;
constexpr int level4 = 4;
// Level 4 has its bike from the start, so its buttons need not wait for an opening.
constexpr float level4ButtonsAfter = 2.0f;
constexpr float buttonsAfter = 12.0f;
constexpr float landingWaitLimit = 1.0f; // a flight that has not ended by then is left to the change

using sw::setActive;

// Copies the local pose, not the world pose. The two objects line up on screen only while their
// parents share the same position, rotation and scale, so moving one of them under another parent
// breaks the form changes.
void placeLocal(const sw::Handle<sw::GameObject>& what, const sw::Handle<sw::GameObject>& at) {
    sw::GameObject* a = what.get();
    sw::GameObject* b = at.get();
    if (!a || !b) return;
    a->transform().setLocalPosition(b->transform().localPosition());
    a->transform().setLocalRotation(b->transform().localRotation());
}

// Copies the world pose, so the parents of the two objects do not matter here.
void placeWorld(sw::GameObject* what, const sw::Transform& at) {
    if (!what) return;
    what->transform().setPosition(at.position());
    what->transform().setRotation(at.rotation());
}

void play(const sw::Handle<sw::AudioSource>& source) {
    if (sw::AudioSource* s = source.get()) s->play();
}

SoundManager* sounds() { return SoundManager::instance.get(); }

// The transition models carry their Animation component on their first child. A missing or
// childless model gives null, and playClip then does nothing.
sw::Animation* animationOfFirstChild(const sw::Handle<sw::GameObject>& model) {
    sw::GameObject* o = model.get();
    if (!o || o->childCount() == 0) return nullptr;
    return o->child(0)->getComponent<sw::Animation>();
}

} // namespace

// --- Lifecycle ------------------------------------------------------------------------------

void GamePlayManager::onCreated() {
    // This member and the one switched off in onStarted are two different ones; their names differ
    // only in the case of one letter.
    setActive(dummyEnv, false);
    // The first manager keeps the place while it exists; a later one does not take over.
    if (!instance) instance = this;
    // The player's components are looked up once here. Later code still tests each handle before
    // use, so a player without one of them loses just that feature.
    if (sw::GameObject* player = myPlayer.get()) {
        playerController = player->getComponent<kits::HeroCtrl>();
        playerControllerExtension = player->getComponent<HeroControllerExtension>();
        playerCamera = player->getComponent<kits::HeroCamera>();
    }
    if (sw::GameObject* rig = playerCam.get()) camObj = rig->getComponent<kits::CameraShake>();
    SetTexture();
}

void GamePlayManager::onEnabled() { wire(true); }
void GamePlayManager::onDisabled() { wire(false); }

// The sound service and the HUD are reached only from here on, after the components have been
// created.
void GamePlayManager::onStarted() {
    setActive(dummyenv, false);
    if (SoundManager* s = sounds()) s->SetGp(true);
    // The counter text is first written after ten seconds, unless a new target or a kill writes it
    // sooner.
    startSequence(UpdateEnemyBar(10.0f));
    convertedFlyingbikeAnim = animationOfFirstChild(convertedBike);
    convertedRoboBikeAnim = animationOfFirstChild(transferRobo);
    setActive(map, true);
    startSequence(ConversionButtonsHandler());
}

// Adding and removing share one table, so each event linked on enable is unlinked again on
// disable. A handler linked outside it would still be called while the component is disabled.
void GamePlayManager::wire(bool subscribe) {
    // Event and method are deduced separately for each line, so a handler whose parameters do not
    // fit its event fails to compile. The numbers at the line ends count the links in fives.
    auto link = [this, subscribe](auto& event, auto method) {
        if (subscribe)
            event.add(this, method);
        else
            event.remove(this, method);
    };
    using G = GamePlayManager;
    link(LevelHandler::SetPickUpPosition, &G::SetPickUpPosition);                   // 1
    link(LevelHandler::SetLevelType, &G::SetLevelType);
    link(LevelHandler::SetLevelObjectiveText, &G::SetLevelObjectiveText);
    link(LevelHandler::ShowWeaponary, &G::ShowWeaponary);
    link(LevelHandler::SetStartPosition, &G::SetStartPosition);                     // 5
    link(LevelHandler::SetEnemiesToKill, &G::SetEnemiesToKill);
    // A battle can set a new kill target in the middle of a level, through the same handler as the
    // level itself.
    link(RobotBattleHandler::SetEnemiesToKill, &G::SetEnemiesToKill);
    link(RobotBattleHandler::ShowLevelObjective, &G::ShowLevelObjective);
    link(GpUiManager::OnFlyPressed, &G::OnFlyPressed);
    link(GpUiManager::OnFirePressed, &G::OnFirePressed);                            // 10
    link(GpUiManager::OnEquipWeaponPressed, &G::OnEquipWeaponPressed);
    link(GpUiManager::OnRocketFirePressed, &G::OnRocketFirePressed);
    link(GpUiManager::OnPickUpPressed, &G::OnPickUpPressed);
    link(GpUiManager::DisableJoyStick, &G::DisableJoyStick);
    link(GpUiManager::StopRobotFlying, &G::StopRobotFlying);                        // 15
    link(GpUiManager::ShowWarning, &G::ShowWarning);
    link(GpUiManager::CancelWarning, &G::CancelWarning);
    link(GpUiManager::OnRobotDied, &G::OnRobotDied);
    link(LauncherMechanics_Handler::SetRocketButton, &G::SetRocketButton);
    link(HeroControllerExtension::NormalizedHealthLeft, &G::NormalizedHealthLeft);  // 20
    link(HeroControllerExtension::HasPickedUpPerson, &G::HasPickedUpPerson);
    link(HeroControllerExtension::OnLandingEffect, &G::OnLandingEffect);
    link(kits::EnemyAttack::ConsumePlayerHealth, &G::ConsumePlayerHealth);
    link(MiniGun_FireScript_Handler::GunBulletsFired, &G::GunBulletsFired);
    link(MiniGun_FireScript_Handler::SetYAxis, &G::SetYAxis);                        // 25
    link(HomingMissile_Launcher::RocketFired, &G::RocketFired);
    link(ObjectiveDialogueHandler::ShowControls, &G::ShowControls);
    link(PickUpHandler::OnPickingPosition, &G::OnPickingPosition);
    link(AccidentHandler::ShowLevelObjective, &G::ShowLevelObjective);
    link(HiestHandler::ShowLevelObjective, &G::ShowLevelObjective);                  // 30
    link(petrolPumpBlastHandler::ShowLevelObjective, &G::ShowLevelObjective);
    link(PersonHitHandler::ShowLevelObjective, &G::ShowLevelObjective);
    link(AmbulanceHandler::ShowLevelObjective, &G::ShowLevelObjective);
    link(RoofTopFireHandler::ShowLevelObjective, &G::ShowLevelObjective);
    link(TriosLevelHandler::ShowLevelObjective, &G::ShowLevelObjective);             // 35
    link(FinalSpotHandler::LevelCompleteHandler, &G::LevelCompleteHandler);
    link(kits::EnemyDamage::EnemyKilled, &G::EnemyKilled);
    link(LevelEndHandler::OnNextPressed, &G::OnNextPressed);
    link(LevelEndHandler::OnRestartPressed, &G::OnRestartPressed);
    link(kits::HeroCtrl::RobotFlyingStopped, &G::RobotFlyingStopped);                // 40
    link(PauseHandler::ShowGameControls, &G::ShowControls);
    // The pause and level-end panels share one restart handler.
    link(PauseHandler::OnRestartPressed, &G::OnRestartPressed);
    link(TutorialHandler::LevelCompleteHandler, &G::TutuorialEnd);
    link(TutorialHandler::DisableJoyStick, &G::DisableJoyStick);
    link(TriosLevelHandler::SetPickUpPosition, &G::SetPickUpPosition);               // 45
    link(DropPerson::OnDropingPosition, &G::OnDropingPosition);
    link(GpUiManager::OnSwitchToRobotMode, &G::ConverToRobot);
    // The event speaks of a jet, but the handler turns the robot into the ground bike. The flying
    // bike is reached from there through OnFlyingCarMode, and OnGroundCarMode brings it down
    // again.
    link(GpUiManager::OnSwitchTojetMode, &G::ConvertToGroundBike);
    link(GpUiManager::OnFlyingCarMode, &G::FlyingBikeActive);
    link(GpUiManager::OnGroundCarMode, &G::GroundCarActive);                         // 50
    link(GpUiManager::OnBoost, &G::BoostActive);
    link(GpUiManager::OnBoostDeactive, &G::BoostDeActive);
    // The flight kit's hit report stands in for a call from the flying bike's damage component.
    link(kits::AircraftDamage::AircraftHit, &G::onAircraftHit);
}

// --- Level flow -----------------------------------------------------------------------------

void GamePlayManager::SetTexture() {
    const int robot = GameConstants::currentRobot;
    // Works for textures and meshes alike. An index below 0 or past the end of the list gives
    // null, so lists of different lengths are allowed: with two textures and robot 2, the material
    // stays as it is.
    auto pick = [robot]<class T>(const std::vector<std::shared_ptr<T>>& perRobot) -> std::shared_ptr<T> {
        if (robot < 0 || robot >= static_cast<int>(perRobot.size())) return nullptr;
        return perRobot[static_cast<std::size_t>(robot)];
    };
    // A robot with no texture or model of its own keeps what the material or renderer has.
    if (auto texture = pick(bikeTexture); texture && bikeMat) bikeMat->mainTexture = texture;
    if (auto texture = pick(robotBodyTexture); texture && robotBody) robotBody->mainTexture = texture;
    if (auto model = pick(robotBodyModel); model && robotBodyRenderer) robotBodyRenderer->mesh = model;
}

// Only remembered here; the player is moved there when OnPickingPosition comes in.
void GamePlayManager::SetPickUpPosition(sw::Transform* pickPoint) { pickingUpPosition = pickPoint; }

void GamePlayManager::SetLevelType(int type) {
    // Kept here too because EnemyKilled needs the type to decide whether the last kill ends the
    // level.
    currentLevelType = type;
    if (GpUiManager* hud = gpUiManager.get()) hud->SetLevelType(type);
}

void GamePlayManager::SetLevelObjectiveText(const std::string& text) {
    if (GpUiManager* hud = gpUiManager.get()) hud->ShowObjectiveDialogue(text);
}

void GamePlayManager::ShowWeaponary() {
    if (HeroControllerExtension* e = playerControllerExtension.get()) e->ShowWeaponary();
}

void GamePlayManager::SetStartPosition(sw::Transform* startPoint) {
    // Without a start point the player and the bike stay where the scene has them.
    if (!startPoint) return;
    placeWorld(myPlayer.get(), *startPoint);
    // A bike level is played from the bike, which has to start at the level's start as well.
    if (GameManager::isBikeLevel(GameConstants::currentLevel)) placeWorld(groundBike.get(), *startPoint);
}

void GamePlayManager::SetEnemiesToKill(int enemyCount) {
    // The kills so far are kept: with 3 kills and a new target of 8 the counter reads "3/8" and
    // five more are needed.
    totalEnemiesToKill = enemyCount;
    startSequence(UpdateEnemyBar(0.0f));
}

void GamePlayManager::ShowLevelObjective() {
    if (LevelHandler* handler = levelHandler.get()) handler->SetObjectiveText();
}

void GamePlayManager::ShowControls(sw::GameObject* dialogueReference) {
    if (GpUiManager* hud = gpUiManager.get()) hud->ShowControls(dialogueReference);
}

void GamePlayManager::OnPickingPosition() {
    if (GpUiManager* hud = gpUiManager.get()) hud->ManagePickUp();
    if (sw::Transform* point = pickingUpPosition.get()) placeWorld(myPlayer.get(), *point);
    // The HUD's flying state is taken from the controller after the move, not assumed.
    if (kits::HeroCtrl* ctrl = playerController.get()) SetFlying(ctrl->PlayerState());
}

void GamePlayManager::LevelCompleteHandler() {
    if (GpUiManager* hud = gpUiManager.get()) hud->ShowLevelCompleteDialogue();
}

// Counts on the registered instance, so the kill lands in the same total as those that arrive by
// event. Without a live instance it is dropped.
void GamePlayManager::EnemyDied() {
    if (GamePlayManager* live = instance.get()) live->EnemyKilled();
}

// Numbered levels and free levels part ways here. In a numbered level the count keeps rising and
// can end the level; in a free level it starts over with each cleared wave.
void GamePlayManager::EnemyKilled() {
    ++enemiesKilledSoFar;
    if (GameConstants::currentLevel <= GameConstants::TotalLevels) {
        startSequence(UpdateEnemyBar(0.0f));
        // The test is for equality, so the ending starts on the kill that reaches the target and
        // not again on later ones: with a target of 5 the fifth kill starts it and a sixth only
        // updates the counter.
        if (enemiesKilledSoFar == totalEnemiesToKill && currentLevelType != dualLevelType) {
            // Slow motion comes first, then the end camera; the completion dialogue follows after
            // its own delay, and JetEndCamActive brings the time scale back.
            sw::Time::setTimeScale(endSlowScale);
            startSequence(JetEndCamActive());
            callAfter(levelCompleteDelay, [this] { LevelCompleteHandler(); });
        }
        return;
    }
    // A free level: each cleared wave gives health back.
    if (enemiesKilledSoFar != totalEnemiesToKill) return;
    // Reset before the health is paid, so the next wave counts from 0 even if there is no player
    // extension to reward.
    enemiesKilledSoFar = 0;
    HeroControllerExtension* extension = playerControllerExtension.get();
    if (!extension) return;
    extension->AddHealth(freeLevelHealthReward);
    if (GameConstants::currentLevel != healthRewardOnlyOnceLevel) extension->AddHealth(freeLevelHealthReward);
}

void GamePlayManager::OnNextPressed() {
    // The loading screen goes up before the scene is asked for, so it covers the change.
    if (GpUiManager* hud = gpUiManager.get()) hud->ShowLoading();
    sw::Runtime::current().scenes().loadScene(sceneName);
}

// Next and restart both reload the same scene; which group then opens depends on the routing flags
// GameManager reads on creation.
void GamePlayManager::OnRestartPressed() { OnNextPressed(); }

// The tutorial and the drop points finish their work themselves.
void GamePlayManager::TutuorialEnd() {}
void GamePlayManager::OnDropingPosition() {}

void GamePlayManager::SetGamePaused(bool value) {
    if (GpUiManager* hud = gpUiManager.get()) hud->SetGamePaused(value);
}

// Tells the HUD only; the flight itself is started and stopped on the controller.
void GamePlayManager::SetFlying(bool value) {
    if (GpUiManager* hud = gpUiManager.get()) hud->SetFlying(value);
}

sw::Sequence GamePlayManager::ConversionButtonsHandler() {
    // The level is read once before the wait, so the delay and the branch after it belong to the
    // same level.
    const int level = GameConstants::currentLevel;
    co_await sw::wait(level == level4 ? level4ButtonsAfter : buttonsAfter);
    if (GameManager::isBikeLevel(level)) {
        setActive(flyingConversionButtons, true);
        // A bike level is seen through the bike's camera, so the robot's camera is switched off.
        setActive(playerCam, false);
        if (GpUiManager* hud = gpUiManager.get()) hud->RccControlsActive();
    } else {
        setActive(playerCam, true);
        setActive(robocarConversionButtons, true);
    }
}

// The numbers are read after the wait, not when the sequence starts. Several of these can run at
// once, and each writes the totals current at that moment, so a late one does not bring back an
// old count.
sw::Sequence GamePlayManager::UpdateEnemyBar(float wait) {
    co_await sw::wait(wait);
    GpUiManager* hud = gpUiManager.get();
    sw::Text* counter = hud ? hud->criminalCount.get() : nullptr;
    if (counter) counter->text = std::to_string(enemiesKilledSoFar) + "/" + std::to_string(totalEnemiesToKill);
}

// The time scale climbs in steps: EnemyKilled set the slow value, the middle value follows after a
// wait of 0.2 and normal speed after a further 2. Ending the sequence early would leave the game
// running slow.
sw::Sequence GamePlayManager::JetEndCamActive() {
    // The count is checked because child 8 exists only with more than eight children.
    if (sw::GameObject* flyingBike = jet.get(); flyingBike && flyingBike->childCount() > endCameraChild)
        flyingBike->child(endCameraChild)->setActive(true);
    setActive(jetcam, false);
    if (GpUiManager* hud = gpUiManager.get()) hud->JetControlsHide();
    co_await sw::wait(endMidScaleAfter);
    sw::Time::setTimeScale(endMidScale);
    co_await sw::wait(endNormalScaleAfter);
    sw::Time::setTimeScale(1.0f);
}

// --- The robot ------------------------------------------------------------------------------

void GamePlayManager::OnFlyPressed() {
    kits::HeroCtrl* ctrl = playerController.get();
    if (!ctrl) return;
    if (ctrl->PlayerState())
        ctrl->StopFlying();
    else
        ctrl->StartFlying();
    // The controller may change state over the next frames; RobotFlyingStopped reports the
    // settled state.
    SetFlying(ctrl->PlayerState());
}

void GamePlayManager::RobotFlyingStopped() {
    if (kits::HeroCtrl* ctrl = playerController.get()) SetFlying(ctrl->PlayerState());
}

void GamePlayManager::OnPickUpPressed() {
    if (kits::HeroCtrl* ctrl = playerController.get()) ctrl->PickUpPerson();
}

void GamePlayManager::DisableJoyStick() {
    if (kits::HeroCtrl* ctrl = playerController.get()) {
        ctrl->h = 0.0f;
        ctrl->v = 0.0f;
    }
}

void GamePlayManager::StopRobotFlying() {
    if (kits::HeroCtrl* ctrl = playerController.get()) ctrl->StopFlying();
}

void GamePlayManager::HasPickedUpPerson() {
    if (GpUiManager* hud = gpUiManager.get()) hud->HasPickedUp();
}

// --- Combat, health and warnings ------------------------------------------------------------

void GamePlayManager::playClip(const sw::Handle<sw::Animation>& animation, const char* clip, float speed) {
    sw::Animation* a = animation.get();
    if (!a) return;
    a->setSpeed(clip, speed);
    a->play(clip);
}

// Pressing does not fire at once: the opening clip runs first, and the guns fire when gunOpening
// reaches its end.
void GamePlayManager::OnFireDown() {
    // A second press before the release replaces the first opening, so a release always stops
    // the one that is pending.
    if (fireCo.running()) stopSequence(fireCo);
    fireCo = startSequence(gunOpening());
}

sw::Sequence GamePlayManager::gunOpening() {
    playClip(Gun, "gun_open", gunClipSpeed);
    playClip(Gun1, "gun_open", gunClipSpeed);
    co_await sw::wait(gunOpenSeconds);
    // Takes the same path as the HUD's fire event, so both guns start together.
    OnFirePressed(true);
}

// The pending opening is stopped before the guns are told to cease. In the other order of events,
// a quick tap would let the wait run out and start the guns after the release.
void GamePlayManager::OnFireUp() {
    // Released before the guns were open: they never fire.
    if (fireCo.running()) stopSequence(fireCo);
    OnFirePressed(false);
    playClip(Gun, "gun_close", gunClipSpeed);
    playClip(Gun1, "gun_close", gunClipSpeed);
}

void GamePlayManager::OnFirePressed(bool check) {
    if (MiniGun_FireScript_Handler* gun = miniGunFireHandler.get()) gun->fireButton_State(check);
    if (MiniGun_FireScript_Handler* gun = miniGunFireHandler2.get()) gun->fireButton_State(check);
}

// Gives the controller a short pulse: the flag is flipped now and flipped back after 0.1 seconds.
// Each press adds two flips, so overlapping presses also end on the value they began with.
void GamePlayManager::OnEquipWeaponPressed() {
    kits::HeroCtrl* ctrl = playerController.get();
    if (!ctrl) return;
    ctrl->doCombat = !ctrl->doCombat;
    startSequence(equipWeaponHandler());
}

sw::Sequence GamePlayManager::equipWeaponHandler() {
    co_await sw::wait(equipPulseSeconds);
    // The controller is fetched again after the wait, since the player may be gone by then.
    if (kits::HeroCtrl* ctrl = playerController.get()) ctrl->doCombat = !ctrl->doCombat;
}

void GamePlayManager::OnRocketFirePressed() {
    if (LauncherMechanics_Handler* launcher = rocketLauncherHandler.get()) launcher->rocketLauncher_Clicked();
}

void GamePlayManager::SetRocketButton(bool check) {
    if (GpUiManager* hud = gpUiManager.get()) hud->setRocketLauncherButton(check);
}

// Shared by bullets and missiles. A target with the shooter kit's damage component is tried first,
// then an aircraft; an object with neither takes no damage.
void GamePlayManager::damageEnemy(sw::GameObject* enemy, float damage) {
    if (!enemy) return;
    sw::GameObject* player = myPlayer.get();
    if (kits::EnemyDamage* target = enemy->getComponent<kits::EnemyDamage>()) {
        // The player's transform goes along as the source of the hit, or null when there is no
        // player.
        target->ApplyDamage(damage, sw::Vec3{}, sw::Vec3{}, player ? &player->transform() : nullptr, true, false,
                            nullptr, 0.0f);
        return;
    }
    // An enemy aircraft: the robot is the one that shoots it down, and its kill hook counts it.
    if (auto* aircraft = enemy->getComponent<kits::AircraftDamage>()) aircraft->applyDamage(damage, player);
}

void GamePlayManager::GunBulletsFired(sw::GameObject* enemy) {
    // Whole-number damage from 3 to 7; the added 1 keeps 7 in a range that leaves out its upper
    // end, so the call passes 3 and 8.
    damageEnemy(enemy, static_cast<float>(sw::Random::range(minigunMinDamage, minigunMaxDamage + 1)));
}

void GamePlayManager::RocketFired(sw::GameObject* enemy, HomingMissile_Launcher* referenceObject) {
    // The missile is removed first and in any case, even when it hit nothing that can be damaged.
    if (referenceObject) referenceObject->DestroyGameobject();
    damageEnemy(enemy, missileDamage);
}

void GamePlayManager::SetYAxis(int minY, int maxY) {
    if (kits::HeroCamera* camera = playerCamera.get()) {
        camera->minAngleY = minY;
        camera->maxAngleY = maxY;
    }
}

void GamePlayManager::ConsumePlayerHealth(float damage) {
    // The bar is not touched here; the extension reports the health left through its own event,
    // which reaches NormalizedHealthLeft.
    if (HeroControllerExtension* extension = playerControllerExtension.get()) extension->ApplyDamage(damage);
}

void GamePlayManager::NormalizedHealthLeft(float healthLeft) {
    if (GpUiManager* hud = gpUiManager.get()) hud->UpdateHealthBar(healthLeft);
}

void GamePlayManager::ShowWarning() {
    // A warning already showing swallows further ones, so the beep is not restarted. The flag
    // outlasts the beep: beepOff leaves it set and CancelWarning clears it.
    if (GameConstants::isShowingWarning) return;
    GameConstants::isShowingWarning = true;
    if (SoundManager* s = sounds()) s->PlayWarningBeepSound(true);
    startSequence(beepOff());
}

sw::Sequence GamePlayManager::beepOff() {
    // The beep lasts at most this long per warning; a cancel does not stop this wait.
    co_await sw::wait(beepSeconds);
    if (SoundManager* s = sounds()) s->PlayWarningBeepSound(false);
}

void GamePlayManager::CancelWarning() {
    GameConstants::isShowingWarning = false;
    if (SoundManager* s = sounds()) s->PlayWarningBeepSound(false);
    // Applies the current robot's textures and model once more as the warning ends.
    SetTexture();
}

void GamePlayManager::OnLandingEffect() {
    sw::Log::info("ShakingCam");
    setActive(dustParticles, true);
    if (kits::CameraShake* shake = camObj.get()) {
        // The strength has to be in place before the shake starts.
        shake->shakeIntensity = landingShake;
        shake->DoShake();
    }
    startSequence(HideParticles());
}

sw::Sequence GamePlayManager::HideParticles() {
    co_await sw::wait(dustSeconds);
    setActive(dustParticles, false);
}

// The pose is copied while the player is still there, then the player is hidden and the death
// scene takes its place. Showing the scene first would let it appear at its old position.
void GamePlayManager::OnRobotDied() {
    sw::GameObject* player = myPlayer.get();
    if (player) placeWorld(robotDeathScene.get(), player->transform());
    if (player) player->setActive(false);
    setActive(robotDeathScene, true);
    startSequence(ManageDeathScene());
}

// Runs as a fixed timeline: spark sound for sparkSeconds, then sound and flare go off together,
// and one second later the fail dialogue is asked for.
sw::Sequence GamePlayManager::ManageDeathScene() {
    if (SoundManager* s = sounds()) s->PlaySparkSound(true);
    co_await sw::wait(sparkSeconds);
    if (SoundManager* s = sounds()) s->PlaySparkSound(false);
    setActive(flareParticles, false);
    co_await sw::wait(failAfterSparks);
    // The HUD ignores this if the level has already ended.
    if (GpUiManager* hud = gpUiManager.get()) hud->ShowLevelFailDialogue();
}

void GamePlayManager::JethealthBar() {
    sw::GameObject* flyingBike = jet.get();
    kits::AircraftDamage* damage = flyingBike ? flyingBike->getComponent<kits::AircraftDamage>() : nullptr;
    sw::Image* bar = healthBarFiller.get();
    // An aircraft already out of hit points leaves the bar alone.
    if (!damage || !bar || damage->hitPoints <= 0.0f) return;
    // Each hit takes the same share off the bar, whatever damage it did, so the bar counts hits
    // and does not mirror the hit points.
    bar->setFillAmount(bar->fillAmount() - jetHitBarLoss);
}

void GamePlayManager::onAircraftHit(sw::GameObject* aircraft) {
    // Other aircraft (enemy planes) report their hits on the same event.
    if (aircraft && aircraft == jet.get()) JethealthBar();
}

// --- Form changes ---------------------------------------------------------------------------

void GamePlayManager::setFlyingBikeSpeed(float speed) {
    sw::GameObject* flyingBike = jet.get();
    if (kits::FlightSystem* flight = flyingBike ? flyingBike->getComponent<kits::FlightSystem>() : nullptr)
        flight->Speed = speed;
}

// The minimap follows one transform, so each change of form has to point it at the new unit;
// otherwise it would stay on the hidden one.
void GamePlayManager::followOnMinimap(const sw::Handle<sw::GameObject>& unit) {
    kits::Minimap* minimap = minimapHandler.get();
    sw::GameObject* o = unit.get();
    if (minimap && o) minimap->target = &o->transform();
}

// The button goes first, so a second press cannot start the change again while it runs.
void GamePlayManager::ConvertToGroundBike() {
    setActive(carButton, false);
    // The robot lands before it turns into the bike, so it comes back on foot and its stamina
    // does not drain during the ride.
    kits::HeroCtrl* ctrl = playerController.get();
    if (ctrl && ctrl->PlayerState()) {
        ctrl->StopFlying();
        SetFlying(false);
        startSequence(groundBikeOnceLanded());
        return;
    }
    beginGroundBikeChange();
}

// Checks once per frame whether the robot has landed and gives up after one second, so a flight
// that does not end cannot block the change. A controller that disappears ends the wait as well.
sw::Sequence GamePlayManager::groundBikeOnceLanded() {
    const float until = sw::Time::time() + landingWaitLimit;
    for (;;) {
        kits::HeroCtrl* ctrl = playerController.get();
        if (!ctrl || !ctrl->PlayerState() || sw::Time::time() >= until) break;
        co_await sw::nextFrame();
    }
    // Repeated here because the HUD may have been told of a flight in the meantime.
    SetFlying(false);
    beginGroundBikeChange();
}

void GamePlayManager::beginGroundBikeChange() {
    // The way back is offered only once the bike is in place, whatever its canvas holds.
    setActive(robotButton, false);
    // The transition model takes the player's pose before the player is hidden, so the change
    // starts where the robot stands.
    if (sw::GameObject* player = myPlayer.get()) placeWorld(transferRobo.get(), player->transform());
    if (GpUiManager* hud = gpUiManager.get()) hud->RobotControlsHide();
    // Any speed left from an earlier flight is cleared before the bike forms come into play.
    setFlyingBikeSpeed(0.0f);
    setActive(transferRobo, true);
    playClip(convertedRoboBikeAnim, "converttobike", transformClipSpeed);
    play(robotConversionSound);
    setActive(playerCam, false);
    setActive(myPlayer, false);
    startSequence(ActivategroundedBike());
}

// Runs when the clip should be over: the bike gets the model's pose while it is still hidden, then
// the two swap. HUD and minimap follow, and the button back to the robot comes two seconds later.
sw::Sequence GamePlayManager::ActivategroundedBike() {
    co_await sw::wait(timeToTransform);
    placeLocal(groundBike, transferRobo);
    // The parent is needed too: ConverToRobot switches it off, and a child under an inactive
    // parent does not show.
    setActive(groundcarParent, true);
    setActive(transferRobo, false);
    setActive(groundBike, true);
    setActive(bikeCamera, true);
    sw::GameObject* camera = bikeCamera.get();
    sw::GameObject* bike = groundBike.get();
    // The camera is given its target again on each change, and only if the bike exists.
    if (kits::BikeCamera* follow = camera ? camera->getComponent<kits::BikeCamera>() : nullptr; follow && bike)
        follow->target = &bike->transform();
    followOnMinimap(groundBike);
    if (GpUiManager* hud = gpUiManager.get()) hud->RccControlsActive();
    co_await sw::wait(backButtonAfter);
    setActive(robotButton, true);
}

// The reverse of beginGroundBikeChange: the model takes the pose of the bike, shows itself, and
// only then is the bike's parent switched off.
void GamePlayManager::ConverToRobot() {
    setActive(robotButton, false);
    if (GpUiManager* hud = gpUiManager.get()) hud->RccControlsHide();
    placeLocal(transferRobo, groundBike);
    setActive(transferRobo, true);
    playClip(convertedRoboBikeAnim, "converttorobot", transformClipSpeed);
    play(robotConversionSound);
    setActive(groundcarParent, false);
    startSequence(ActivateRobot());
}

sw::Sequence GamePlayManager::ActivateRobot() {
    co_await sw::wait(timeToTransform);
    // The robot is placed before it is switched on, so it does not appear for a moment where it
    // was left.
    placeLocal(myPlayer, transferRobo);
    setActive(transferRobo, false);
    setActive(playerCam, true);
    setActive(myPlayer, true);
    setActive(bikeCamera, false);
    followOnMinimap(myPlayer);
    if (GpUiManager* hud = gpUiManager.get()) hud->RobotControlsActive();
    co_await sw::wait(backButtonAfter);
    // Offering the button only now keeps a new change from starting while this one is still
    // settling.
    setActive(carButton, true);
}

void GamePlayManager::FlyingBikeActive() {
    // Both flight buttons go, so neither direction can be chosen during the change.
    setActive(flyingcarActiveButton, false);
    setActive(flyingcarDeActiveButton, false);
    sw::GameObject* model = convertedBike.get();
    sw::GameObject* bike = groundBike.get();
    if (model && bike) {
        // The model starts flyingBikeLift above the ground bike, and the flying bike later takes
        // over that raised position.
        model->transform().setLocalPosition(bike->transform().localPosition() + sw::Vec3{0, flyingBikeLift, 0});
        model->transform().setLocalEulerAngles(bike->transform().localEulerAngles());
    }
    if (GpUiManager* hud = gpUiManager.get()) hud->RccControlsHide();
    setFlyingBikeSpeed(0.0f);
    play(boostSound);
    setActive(convertedBike, true);
    playClip(convertedFlyingbikeAnim, "StartFly", 1.0f);
    // The ground bike is hidden after its pose has been read and the model stands in its place.
    setActive(groundBike, false);
    startSequence(ActivateFlyingBike());
}

sw::Sequence GamePlayManager::ActivateFlyingBike() {
    co_await sw::wait(timeToTransform);
    sw::GameObject* flyingBike = jet.get();
    sw::GameObject* model = convertedBike.get();
    // The pose is handed on while the flying bike is still inactive; without a model it comes up
    // where it last was.
    if (flyingBike && model) {
        flyingBike->transform().setLocalPosition(model->transform().localPosition());
        flyingBike->transform().setLocalEulerAngles(model->transform().localEulerAngles());
    }
    setActive(jetParent, true);
    setActive(jetcam, true);
    setActive(bikeCamera, false);
    setActive(jet, true);
    followOnMinimap(jet);
    setActive(convertedBike, false);
    if (GpUiManager* hud = gpUiManager.get()) hud->JetControlsActive();
    co_await sw::wait(backButtonAfter);
    // Where the level has landing zones, the zones offer the landing button.
    if (!landsInZones()) setActive(flyingcarDeActiveButton, true);
}

// Needs both the trigger component on the flying bike and zones in this level. If either is
// missing the landing button appears by itself, so the player can still get down.
bool GamePlayManager::landsInZones() const {
    const sw::GameObject* flyingBike = jet.get();
    return flyingBike && flyingBike->getComponent<JetToRobotConversionTriger>() &&
           JetToRobotConversionTriger::hasLandingZones(GameConstants::currentLevel);
}

void GamePlayManager::GroundCarActive() {
    setActive(flyingcarDeActiveButton, false);
    setActive(flyingcarActiveButton, false);
    if (GpUiManager* hud = gpUiManager.get()) hud->JetControlsHide();
    setFlyingBikeSpeed(0.0f);
    play(robotConversionSound);
    // First link in the chain of poses: flying bike to model here, model to ground bike at the
    // start of groundcarpos.
    placeLocal(convertedBike, jet);
    startSequence(groundcarpos());
}

// The ground bike gets its place at once but stays hidden until the closing clip has had its time.
// Its controls follow one second after it appears, and the button for the next flight one second
// after that.
sw::Sequence GamePlayManager::groundcarpos() {
    placeLocal(groundBike, convertedBike);
    // Safe to hide now only because its pose has already been copied to the model.
    setActive(jet, false);
    setActive(convertedBike, true);
    playClip(convertedFlyingbikeAnim, "CloseFly", 1.0f);
    setActive(jetcam, false);
    co_await sw::wait(timeToTransform);
    setActive(convertedBike, false);
    setActive(bikeCamera, true);
    setActive(groundBike, true);
    followOnMinimap(groundBike);
    co_await sw::wait(landingStepSeconds);
    if (GpUiManager* hud = gpUiManager.get()) hud->RccControlsActive();
    co_await sw::wait(landingStepSeconds);
    setActive(flyingcarActiveButton, true);
}

// The visual effect sits on the flying camera, so without that component the boost still changes
// the speed.
void GamePlayManager::BoostActive() {
    sw::GameObject* camera = jetcam.get();
    if (auto* post = camera ? camera->getComponent<kits::PostProcessing>() : nullptr)
        post->enableEffect(kits::PostProcessing::chromaticAberration);
    setActive(boostParticles, true);
    play(boostSound);
    setFlyingBikeSpeed(boostSpeed);
}

void GamePlayManager::BoostDeActive() {
    setActive(boostParticles, false);
    sw::GameObject* camera = jetcam.get();
    if (auto* post = camera ? camera->getComponent<kits::PostProcessing>() : nullptr)
        post->disableEffect(kits::PostProcessing::chromaticAberration);
    // Goes back to the fixed cruise speed, not to the speed held before the boost.
    setFlyingBikeSpeed(cruiseSpeed);
}

} // namespace steelwing
