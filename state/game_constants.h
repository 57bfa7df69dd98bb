#pragma once
// The run state: what one scene hands to the next during a single run of the game. The values
// start as below when the process starts, survive every scene load and are lost when the
// process ends; flags are cleared only by the code that acts on them.
#include <cstdint>
#include <string>

#include "state/time_span_text.h"

namespace steelwing {

class GameConstants {
public:
    GameConstants() = delete;

    // Robot mode: the level to play (0-based; the player sees index + 1). 0..TotalLevels are
    // the regular levels, a higher index is a free level that is always open.
    static inline int currentLevel = 0;
    // The highest regular level index; the saved unlock counter never goes above it.
    static inline int TotalLevels = 16;
    // Routing flags read when "GamePlay" loads: play currentLevel, open the level selection, ...
    static inline bool PlayLevel = false;
    static inline bool TakeToSs = false;
    // The level was opened for a single play by watching a rewarded video.
    static inline bool isWatchVideoLevel = false;
    // ... or open the main menu.
    static inline bool takeToMm = false;
    static inline bool gameJustStarted = false;
    // The level-complete or level-fail dialog has been shown for the current level.
    static inline bool levelComplete = false;
    static inline bool levelFailed = false;
    // The robot chosen on the selection screen (0..2).
    static inline int currentRobot = 0;
    // 0: the level timer ran out, 1: the robot's (or the jet's) health ran out.
    static inline int reasonOfFailure = 0;
    static inline bool isShowingWarning = false;
    // Daily reward: the packed date-time of the first start of the reward account in this run,
    // the account itself, and whether the start has been taken.
    static inline int64_t gameStartTime = 0;
    static inline TimeSpan difference = TimeSpan::zero();
    static inline bool adjustTimer = false;
    static inline bool unlockNextLevel = false;
    static inline int levelFailCount = 0;
    // Flying mode: 0..2 are bikes, 3..6 cars.
    static inline int vehicle_no = 0;
    static inline float distanceTravelled = 0.0f;
    // Save keys of the flying mode.
    static inline std::string distancePref = "distanceTravelled";
    static inline std::string carSelected = "CarSelected";
    static inline std::string bikeSelected = "BikeSelected";

    // For test fixtures only (a fresh process in a test run): puts every field back to its
    // starting value. The game itself never calls it.
    static void resetForTests();
};

} // namespace steelwing
