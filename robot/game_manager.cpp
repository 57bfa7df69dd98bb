/*
 * Picks the part of the scene to switch on from the flags in GameConstants and, for a level,
 * starts a timed sequence for what comes later. The level number chooses the branch: bike levels
 * run BikeActive, which ends by pointing the follow camera at the bike, and the others run
 * CutsceneControls, which brings up the robot's buttons. Empty scene references are skipped.
 */
#include "robot/game_manager.h"

#include <algorithm>
#include <array>

#include "engine/game_object.h"
#include "kits/bike/bike_camera.h"
#include "menus/sound_manager.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(GameManager)

namespace {

// The second list must stay a subset of this one, since it is consulted only for bike levels. As
// they stand, levels 1, 2 and 7 wait for their bike.
constexpr std::array bikeLevels{1, 2, 4, 6, 7, 9, 10, 11};
// The bike levels without an opening ride-in.
constexpr std::array bikeAtOnceLevels{4, 6, 9, 10, 11};
// The child of `character` that rides the bike.
constexpr std::size_t bikeRiderChild = 1;

void activate(const sw::Handle<sw::GameObject>& object) {
    if (sw::GameObject* o = object.get()) o->setActive(true);
}

void deactivate(const sw::Handle<sw::GameObject>& object) {
    if (sw::GameObject* o = object.get()) o->setActive(false);
}

} // namespace

bool GameManager::isBikeLevel(int level) {
    return std::find(bikeLevels.begin(), bikeLevels.end(), level) != bikeLevels.end();
}

bool GameManager::bikeComesAtOnce(int level) {
    return std::find(bikeAtOnceLevels.begin(), bikeAtOnceLevels.end(), level) != bikeAtOnceLevels.end();
}

// The order of the tests is the priority: a request for the level selection wins over the others,
// and a request for the main menu wins over PlayLevel.
void GameManager::onCreated() {
    if (GameConstants::TakeToSs)
        SetLevelSelection();
    else if (!GameConstants::PlayLevel || GameConstants::takeToMm)
        SetMm();
    else
        SetGame();
}

void GameManager::SetLevelSelection() {
    // All three routing flags are cleared, so this choice does not carry over into the next load.
    GameConstants::PlayLevel = false;
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetSelectionScreenMusic(true);
    GameConstants::TakeToSs = false;
    GameConstants::takeToMm = false;
    for (const auto& part : ssDetails) activate(part);
}

void GameManager::SetMm() {
    GameConstants::gameJustStarted = true;
    GameConstants::takeToMm = false;
    activate(mainMenu);
}

void GameManager::SetGame() {
    // A later load opens the main menu unless the leaving screen sets a flag again.
    GameConstants::PlayLevel = false;
    activate(Environment);
    activate(levelHandler);
    if (isBikeLevel(GameConstants::currentLevel)) {
        activate(gpUiManager);
        activate(gpManager);
        startSequence(BikeActive());
    } else {
        activate(mainCam);
        activate(npcManager);
        activate(gpUiManager);
        activate(gpManager);
        activate(robot);
        startSequence(CutsceneControls());
    }
}

sw::Sequence GameManager::BikeActive() {
    if (sw::GameObject* parent = character.get())
        if (sw::GameObject* rider = parent->child(bikeRiderChild)) rider->setActive(true);
    // Level 1 waits 11 seconds here, level 4 goes straight on; the rider is already visible in
    // both cases.
    if (!bikeComesAtOnce(GameConstants::currentLevel)) co_await sw::wait(bikeArrivalSeconds);
    activate(bike);
    activate(bikecam);
    followBike();
}

void GameManager::followBike() {
    sw::GameObject* cameraObject = bikecam.get();
    sw::GameObject* bikeObject = bike.get();
    // The camera needs a target, so nothing is linked unless both objects exist.
    if (!cameraObject || !bikeObject) return;
    if (auto* camera = cameraObject->getComponent<kits::BikeCamera>()) {
        camera->target = &bikeObject->transform();
        // The camera comes up with a new target: put it behind the bike at once.
        camera->startFollowing();
    }
}

sw::Sequence GameManager::CutsceneControls() {
    co_await sw::wait(robotControlsSeconds);
    activate(convertToJetButton);
    activate(robotControls);
    // The jet's controls give way to the robot's, so the two sets are not shown together.
    deactivate(jetControls);
}

} // namespace steelwing
