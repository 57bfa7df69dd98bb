/*
 * Reads the record of the current level and announces it piece by piece over time. onEnabled
 * copies the record's fields and then starts three independent timelines: AddDelay for the type
 * and targets, a delayed call for the objective text, and StartGamePlay, which leads through
 * SetGame to spawn. They share the copied flags and levelModel, so the copying has to be finished
 * before the first of them starts. A null levelModel makes the public announcing methods return
 * without raising anything.
 */
#include "robot/level_handler.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LevelHandler)

namespace {

// Unscoped, so the values convert without a cast to the int that SetLevelType carries.
enum LevelTypeCode { shootingType = 1, rescueType = 2, dualType = 3 };

} // namespace

float LevelHandler::objectiveDelay(int level) {
    switch (level) {
    case 0:
    case 2:
    case 3:
        return 10.0f;
    case 1:
    case 7:
        return 15.0f;
    default:
        return 2.0f;
    }
}

LevelModel* LevelHandler::recordOf(int level) const {
    // Tested before the cast: -1 as a size_t would become a huge child index.
    if (level < 0) return nullptr;
    const sw::GameObject* child = gameObject().child(static_cast<std::size_t>(level));
    return child ? child->getComponent<LevelModel>() : nullptr;
}

void LevelHandler::onEnabled() {
    currentLevel = GameConstants::currentLevel;
    LevelModel* record = recordOf(currentLevel);
    // Assigned even when null, so that a record kept from an earlier enabling cannot be announced
    // for this level.
    levelModel = record;
    if (!record) {
        sw::Log::info(describe() + ": no level record for level " + std::to_string(currentLevel) + " (it holds " +
                      std::to_string(gameObject().childCount()) + " children); the level announces nothing");
        return;
    }
    startPosition = record->startPosition;
    isShootingLevel = record->isShootingLevel;
    isRescueLevel = record->isRescueLevel;
    isDualLevel = record->isDualLevel;
    objectiveText = record->objectiveText;

    startSequence(AddDelay());
    callAfter(objectiveDelay(currentLevel), [this] { SetObjectiveText(); });
    startSequence(StartGamePlay());
}

void LevelHandler::SetObjectiveText() {
    if (!levelModel) return;
    SetLevelObjectiveText.raise(objectiveText);
}

void LevelHandler::SpawnAtStartPosition() {
    if (!levelModel) return;
    sw::Transform* start = startPosition.get();
    // A missing start is logged rather than raised, so subscribers to SetStartPosition are not
    // handed a null pointer.
    if (!start) {
        sw::Log::info(describe() + ": level " + std::to_string(currentLevel) +
                      " has no start position; the robot stays where it is");
        return;
    }
    SetStartPosition.raise(start);
}

void LevelHandler::SetPickingPosition() {
    const LevelModel* record = levelModel.get();
    if (!record) return;
    // Rescue is decided first and returns, so a record flagged both rescue and dual announces its
    // pick-up point but no kill target. A purely dual record with a criminalCount of 8 announces
    // the point and then raises 8.
    if (isRescueLevel) {
        pickUpPosition = record->pickingPosition;
        announcePickUpPosition();
        return;
    }
    if (!isShootingLevel && !isDualLevel) return;
    criminalsToKill = record->criminalCount;
    if (isDualLevel) {
        pickUpPosition = record->pickingPosition;
        announcePickUpPosition();
    }
    SetEnemiesToKill.raise(criminalsToKill);
}

void LevelHandler::announcePickUpPosition() {
    sw::Transform* point = pickUpPosition.get();
    // Only the pick-up announcement is dropped here; for a dual level the caller still goes on to
    // raise the kill target.
    if (!point) {
        sw::Log::info(describe() + ": level " + std::to_string(currentLevel) +
                      " has no picking position; no pick-up point is announced");
        return;
    }
    SetPickUpPosition.raise(point);
}

sw::Sequence LevelHandler::AddDelay() {
    co_await sw::wait(levelTypeDelay);
    // One raise per flag: a record with several flags raises several, and the last one wins.
    if (isShootingLevel) SetLevelType.raise(shootingType);
    if (isRescueLevel) SetLevelType.raise(rescueType);
    if (isDualLevel) SetLevelType.raise(dualType);
    // Free levels get their targets from their own battles.
    if (GameConstants::currentLevel <= GameConstants::TotalLevels) SetPickingPosition();
}

sw::Sequence LevelHandler::StartGamePlay() {
    co_await sw::wait(0.0f);
    startSequence(SetGame());
}

sw::Sequence LevelHandler::SetGame() {
    sw::Log::info("SetGame");
    co_await sw::nextFrame();
    if (isShootingLevel || isDualLevel) ShowWeaponary.raise();
    // Looked up by the copied currentLevel, not by GameConstants, so a change of the global number
    // since enabling does not bring up another level's object.
    if (LevelModel* record = recordOf(currentLevel)) {
        levelModel = record;
        record->gameObject().setActive(true);
    }
    // Started after the record's object is switched on, and it waits one more frame, so the
    // level's set pieces are up before the robot is given its start.
    startSequence(spawn());
}

sw::Sequence LevelHandler::spawn() {
    co_await sw::nextFrame();
    SpawnAtStartPosition();
}

} // namespace steelwing
