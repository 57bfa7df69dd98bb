/*
 * Start-up reads the saved chapter and level and switches on a level root or an endless pick-up
 * point. After that the methods swap the HUD and enemy counter for a dialog and set the time
 * scale. Both ways of completing a level run the same sequence, which ends in the unlock; progress
 * is kept in GameConstantsLightBike, not in this component.
 */
#include "flying/level_manager.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "flying/route_steps.h"
#include "state/game_constants_light_bike.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LevelManager)

using route_steps::hide;
using route_steps::show;

void LevelManager::onStarted() {
    InitializeGameLevels();
    show(LevelTimer);
}

void LevelManager::InitializeGameLevels() {
    // The controls are hidden by the saved level before the chapter is looked at, so an endless
    // run with level 0 still selected hides them too.
    int level = GameConstantsLightBike::getSnowLevelSelected();
    if (level == 0)
        for (const auto& control : ControlsOff) hide(control);

    const int chapter = GameConstantsLightBike::getChapterLevel();
    sw::Log::info("ChapterSelected: " + std::to_string(GameConstantsLightBike::getChapterSelected()));
    sw::Log::info("ChapterLevel: " + std::to_string(chapter));

    if (chapter == levelsChapter) {
        // A saved 11 plays root 8; a negative level passes through min unchanged and is turned
        // down in activateLevel.
        level = std::min(level, highestLevelIndex);
        levelselectedbyPlayer = level;
        activateLevel(level);
    } else if (chapter == endlessChapter) {
        activateFirstPickUp();
    }
}

// A saved level the scene has no root for (a damaged save) starts nothing, and says so.
void LevelManager::activateLevel(int level) {
    const auto index = static_cast<std::size_t>(level);
    if (level < 0 || index >= GameLevels.size() || !GameLevels[index]) {
        sw::Log::error(describe() + ": no level root for level " + std::to_string(level) + " (GameLevels has " +
                       std::to_string(GameLevels.size()) + ")");
        return;
    }
    show(GameLevels[index]);
}

void LevelManager::activateFirstPickUp() { show(route_steps::pickEndlessPoint(pickingPositions)); }

void LevelManager::LevelCompleteFunction() { startSequence(LevelCompleteCoRoutine()); }

sw::Sequence LevelManager::LevelCompleteCoRoutine() {
    co_await sw::wait(completeDelay);
    hide(PlayerUI);
    hide(EnemyCounter);
    show(LevelComplete);
    unlockNextLevel();
}

// Only the newest unlocked level opens the next one; replays and the last levels unlock nothing.
void LevelManager::unlockNextLevel() {
    const auto report = [] {
        sw::Log::error("Open Next Level === " + std::to_string(GameConstantsLightBike::getSnowLevel()) + " selected " +
                       std::to_string(GameConstantsLightBike::getSnowLevelSelected()));
    };
    report();
    const int unlocked = GameConstantsLightBike::getSnowLevel();
    const int selected = GameConstantsLightBike::getSnowLevelSelected();
    // With level 2 both newest and selected, 3 is saved. The selection stays at 2, so a second
    // completion of the same run no longer matches and unlocks nothing more.
    if (unlocked < lastUnlockableLevel && selected == unlocked) GameConstantsLightBike::setSnowLevel(selected + 1);
    report();
}

void LevelManager::LevelFailFunction() {
    hide(PlayerUI);
    hide(EnemyCounter);
    show(LevelFail);
}

void LevelManager::PlayerKilled() { LevelFailFunction(); }

void LevelManager::LevelPauseFunction() {
    sw::GameObject* pause = LevelPause.get();
    // The dialog's own active flag serves as the paused state, so the same call opens and closes
    // it.
    if (pause && pause->activeSelf()) {
        show(PlayerUI);
        sw::Time::setTimeScale(1.0f);
        show(EnemyCounter);
        hide(LevelPause);
    } else {
        hide(PlayerUI);
        hide(EnemyCounter);
        show(LevelPause);
        sw::Time::setTimeScale(0.0f);
    }
}

void LevelManager::JumpToMainMenu() {
    hide(PlayerUI);
    sw::Time::setTimeScale(1.0f);
}

void LevelManager::RestartLevel() {
    hide(PlayerUI);
    // A restart from the pause dialog arrives with the time scale at 0, so it goes back to 1
    // before the scene is loaded again.
    sw::Time::setTimeScale(1.0f);
    sw::SceneManager& scenes = sw::Runtime::current().scenes();
    scenes.loadScene(scenes.activeScene().name());
}

} // namespace steelwing
