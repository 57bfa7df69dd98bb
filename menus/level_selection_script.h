#pragma once
// The robot mode's level selection screen. It shows one card per regular level, each locked
// until "LevelsUnlocked" reaches it, and a second page, the contracts, whose free levels (above
// GameConstants::TotalLevels) are always open. Choosing an open card, or watching a rewarded
// video for a locked one, hands the level to the robot selection screen.
//
// The lock marks are set once, when the component is created, that is at each load of the scene;
// everything that unlocks a level reloads the scene before this screen shows again.
#include "engine/component.h"

namespace steelwing {

class LevelSelectionScript : public sw::Component {
public:
    // Child i is the card of level i; its first two children are the lock and the watch-video
    // offer, both up exactly while the level is locked. The last child is not a level card and is
    // left as the scene has it.
    sw::Handle<sw::GameObject> levelCards;
    int levelNo = 0; // the level last chosen
    // The page of regular levels; the contracts page shows while it is hidden.
    sw::Handle<sw::GameObject> simpleLevels;
    sw::Handle<sw::GameObject> robotSelection;

    void onCreated() override;

    void LevelCardClicked(int levelNumber);
    void LockClicked();
    void watchVideoToPlay(int value);
    // The rewarded video for levelNo paid out: play it once, locked or not. No click sound.
    void startWatchVideoLevel();
    void ContractsButtonUp();
    void ContractsButtonDown();
    void BackToSimpleLevelsPressed();
    void backButtonPressed();

    SW_COMPONENT(LevelSelectionScript, SW_FIELD(levelCards), SW_FIELD(levelNo), SW_FIELD(simpleLevels),
                 SW_FIELD(robotSelection), SW_OP(LevelCardClicked), SW_OP(LockClicked), SW_OP(watchVideoToPlay),
                 SW_OP(startWatchVideoLevel), SW_OP(ContractsButtonUp), SW_OP(ContractsButtonDown),
                 SW_OP(BackToSimpleLevelsPressed), SW_OP(backButtonPressed))

private:
    void lockCards();
    // Hands levelNo to the robot selection screen and leaves this one.
    void openRobotSelection(bool byVideo);
};

} // namespace steelwing
