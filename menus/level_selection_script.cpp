/*
 * Gates level choice by the saved unlock count and passes the chosen level on through
 * GameConstants. A card click or a video request first stores its number in levelNo;
 * openRobotSelection then copies it into the shared state, with a flag telling whether a video
 * paid for it, and swaps the screens. The video path runs in two halves: watchVideoToPlay
 * remembers the level, and startWatchVideoLevel, passed along as the callback, takes no argument
 * and so relies on levelNo still holding it.
 */
#include "menus/level_selection_script.h"

#include <cstddef>

#include "engine/game_object.h"
#include "engine/log.h"
#include "flying/ads_plugin.h"
#include "menus/menu_steps.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LevelSelectionScript)

namespace {

// The two marks of a locked card.
constexpr std::size_t lockMark = 0;
constexpr std::size_t watchVideoMark = 1;

int levelsUnlocked() { return menu_steps::saves().getInt(MyPlayerPrefs::LevelsUnlocked, 0); }

void showChild(const sw::GameObject& parent, std::size_t index, bool active) {
    if (sw::GameObject* child = parent.child(index)) child->setActive(active);
}

} // namespace

void LevelSelectionScript::onCreated() { lockCards(); }

void LevelSelectionScript::lockCards() {
    const sw::GameObject* cards = levelCards.get();
    if (!cards) return;
    const int unlocked = levelsUnlocked();
    // Every child but the last is a level card.
    for (std::size_t i = 0; i + 1 < cards->childCount(); ++i) {
        const sw::GameObject* card = cards->child(i);
        // With no saved count the value is 0, so card 0 alone is open; with 3 saved, cards 0 to 3
        // are open and card 4 is the first locked one.
        const bool locked = static_cast<int>(i) > unlocked;
        showChild(*card, lockMark, locked);
        showChild(*card, watchVideoMark, locked);
    }
}

void LevelSelectionScript::LevelCardClicked(int levelNumber) {
    levelNo = levelNumber;
    menu_steps::playClick();
    const bool freeLevel = levelNumber > GameConstants::TotalLevels;
    if (levelsUnlocked() >= levelNo || freeLevel) openRobotSelection(false);
    // A locked regular level stays shut: its card offers the video instead.
}

void LevelSelectionScript::LockClicked() { menu_steps::playClick(); }

void LevelSelectionScript::watchVideoToPlay(int value) {
    menu_steps::playClick();
    levelNo = value;
    AdsPlugin::watchRewardedVideo(*this, &LevelSelectionScript::startWatchVideoLevel);
}

void LevelSelectionScript::startWatchVideoLevel() { openRobotSelection(true); }

void LevelSelectionScript::openRobotSelection(bool byVideo) {
    // Written on both paths, so a true left by an earlier video choice is cleared when a level is
    // opened normally.
    GameConstants::isWatchVideoLevel = byVideo;
    GameConstants::currentLevel = levelNo;
    menu_steps::show(robotSelection);
    gameObject().setActive(false);
}

void LevelSelectionScript::ContractsButtonUp() {
    menu_steps::playClick();
    menu_steps::hide(simpleLevels);
}

// The contracts tab acts when the finger lifts; putting it down does nothing.
void LevelSelectionScript::ContractsButtonDown() {}

void LevelSelectionScript::BackToSimpleLevelsPressed() {
    menu_steps::playClick();
    menu_steps::show(simpleLevels);
}

void LevelSelectionScript::backButtonPressed() {
    menu_steps::playClick();
    sw::Log::info("back lss");
    menu_steps::reloadRobotScene();
    gameObject().setActive(false);
}

} // namespace steelwing
