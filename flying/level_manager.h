#pragma once
// The flying mode's level set-up and its ending dialogs. When it starts it plays the chapter and
// level the menu chose (saved "ChapterLevel" and "SnowLevelSelected"): chapter 0 activates the
// chosen level root (the index is capped at 8), chapter 1, the endless run, activates a random
// first pick-up point. Level 0 also hides the controls it does not use yet.
//
// The route ends the level: the last door calls LevelCompleteFunction, the finish starts
// LevelCompleteCoRoutine itself. Completing the newest unlocked level unlocks the next one, up to
// level 4.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace steelwing {

class LevelManager : public sw::Component {
public:
    sw::Handle<sw::GameObject> PlayerUI;                 // the driving HUD
    std::vector<sw::Handle<sw::GameObject>> GameLevels;  // chapter 0's level roots, by level number
    sw::Handle<sw::GameObject> LevelComplete;
    sw::Handle<sw::GameObject> LevelFail;
    sw::Handle<sw::GameObject> LevelPause;
    int levelselectedbyPlayer = 0;                       // the level actually played
    sw::Handle<sw::GameObject> EnemyCounter;
    sw::Handle<sw::GameObject> LevelTimer;
    std::vector<sw::Handle<sw::GameObject>> ControlsOff; // hidden on level 0
    // The endless chapter's pick-up and drop-off points.
    std::vector<sw::Handle<sw::GameObject>> pickingPositions;
    std::vector<sw::Handle<sw::GameObject>> dropingPositions;

    static constexpr int levelsChapter = 0;
    static constexpr int endlessChapter = 1;
    static constexpr int highestLevelIndex = 8;
    // Play unlocks levels up to this number.
    static constexpr int lastUnlockableLevel = 4;
    static constexpr float completeDelay = 1.0f;

    void onStarted() override;

    void InitializeGameLevels();
    void LevelCompleteFunction();
    // The level-complete sequence: the dialog a second later, then the unlock.
    sw::Sequence LevelCompleteCoRoutine();
    void LevelFailFunction();
    void PlayerKilled();
    // Opens the pause dialog and freezes the game, or closes it and lets the game run.
    void LevelPauseFunction();
    void JumpToMainMenu();
    void RestartLevel();

    SW_COMPONENT(LevelManager, SW_FIELD(PlayerUI), SW_FIELD(GameLevels), SW_FIELD(LevelComplete), SW_FIELD(LevelFail),
                 SW_FIELD(LevelPause), SW_FIELD(levelselectedbyPlayer), SW_FIELD(EnemyCounter), SW_FIELD(LevelTimer),
                 SW_FIELD(ControlsOff), SW_FIELD(pickingPositions), SW_FIELD(dropingPositions),
                 SW_OP(LevelCompleteFunction), SW_OP(LevelFailFunction),
                 SW_OP(PlayerKilled), SW_OP(LevelPauseFunction), SW_OP(JumpToMainMenu), SW_OP(RestartLevel))

private:
    void activateLevel(int level);
    void activateFirstPickUp();
    static void unlockNextLevel();
};

} // namespace steelwing
