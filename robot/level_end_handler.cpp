/*
 * Turns each dialog button into a set of GameConstants flags plus one event. The flags and the
 * time scale are written before the event is raised, because the scene reload that answers it
 * depends on them. The video path takes two steps: WatchVideoClicked only asks, and VideoCompleted
 * saves the unlock and then runs NextClicked.
 */
#include "robot/level_end_handler.h"

#include "engine/runtime.h"
#include "engine/save_store.h"
#include "engine/time.h"
#include "flying/ads_plugin.h"
#include "menus/sound_manager.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LevelEndHandler)

namespace {

void playClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonClickSound();
}

} // namespace

void LevelEndHandler::NextClicked() {
    GameConstants::TakeToSs = true;
    GameConstants::PlayLevel = true;
    playClick();
    sw::Time::setTimeScale(1.0f);
    if (GameConstants::currentLevel != GameConstants::TotalLevels) ++GameConstants::currentLevel;
    // Has to come after the normal routing, because it overwrites the flags set above.
    if (GameConstants::isWatchVideoLevel) {
        // A level opened for one play by a video goes back to the main menu.
        GameConstants::isWatchVideoLevel = false;
        GameConstants::takeToMm = true;
        GameConstants::PlayLevel = false;
        GameConstants::TakeToSs = false;
    }
    OnNextPressed.raise();
}

void LevelEndHandler::RestartClicked() {
    GameConstants::PlayLevel = true;
    sw::Time::setTimeScale(1.0f);
    playClick();
    OnRestartPressed.raise();
}

void LevelEndHandler::HomeClicked() {
    // PlayLevel has been false since the level started, so the reload opens the main menu.
    sw::Time::setTimeScale(1.0f);
    playClick();
    // The same event as RestartClicked raises; only PlayLevel, set there and left alone here,
    // tells the two apart.
    OnRestartPressed.raise();
}

void LevelEndHandler::WatchVideoClicked() {
    sw::Time::setTimeScale(1.0f);
    playClick();
    GameConstants::unlockNextLevel = true;
    AdsPlugin::watchRewardedVideo(*this, &LevelEndHandler::VideoCompleted);
}

void LevelEndHandler::VideoCompleted() {
    GameConstants::unlockNextLevel = false;
    sw::SaveStore& saves = sw::Runtime::current().saves();
    const int unlocked = saves.getInt(MyPlayerPrefs::LevelsUnlocked, 0);
    // Writes only when the current level is the last one unlocked: with 5 unlocked, a video on
    // level 5 saves 6, while one on level 3 leaves the 5 alone. This has to precede NextClicked,
    // which advances currentLevel.
    if (unlocked == GameConstants::currentLevel && unlocked < GameConstants::TotalLevels)
        saves.setInt(MyPlayerPrefs::LevelsUnlocked, GameConstants::currentLevel + 1);
    NextClicked();
}

} // namespace steelwing
