/*
 * Puts the run state back by assigning each field by hand, so a field added to the class needs its
 * starting value repeated here, or it carries over from one test to the next.
 */
#include "state/game_constants.h"

namespace steelwing {

void GameConstants::resetForTests() {
    currentLevel = 0;
    TotalLevels = 16;
    PlayLevel = false;
    TakeToSs = false;
    isWatchVideoLevel = false;
    takeToMm = false;
    gameJustStarted = false;
    levelComplete = false;
    levelFailed = false;
    currentRobot = 0;
    reasonOfFailure = 0;
    isShowingWarning = false;
    gameStartTime = 0;
    difference = TimeSpan::zero();
    adjustTimer = false;
    unlockNextLevel = false;
    levelFailCount = 0;
    vehicle_no = 0;
    distanceTravelled = 0.0f;
    distancePref = "distanceTravelled";
    carSelected = "CarSelected";
    bikeSelected = "BikeSelected";
}

} // namespace steelwing
