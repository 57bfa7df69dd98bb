/*
 * Checks the run state held in the static fields of GameConstants, the saved-setting key names,
 * and what a new save store answers. The run state outlives any single test, so it is compared
 * through value snapshots: one is taken during program start, others after the fields are changed
 * and after resetForTests puts them back. A field added to the run state is covered only once it
 * also appears in the snapshot, in the expected values and among the changes.
 */
#include "state/game_constants.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime.h"
#include "engine/save_store.h"
#include "state/my_player_prefs.h"

namespace steelwing {
namespace {

struct RunState {
    int currentLevel, TotalLevels;
    bool PlayLevel, TakeToSs, isWatchVideoLevel, takeToMm, gameJustStarted, levelComplete, levelFailed;
    int currentRobot, reasonOfFailure;
    bool isShowingWarning;
    int64_t gameStartTime;
    TimeSpan difference;
    bool adjustTimer, unlockNextLevel;
    int levelFailCount, vehicle_no;
    float distanceTravelled;
    std::string distancePref, carSelected, bikeSelected;

    static RunState now() {
        using C = GameConstants;
        // The values are matched to the members by position, so this list, the member order and
        // the list in `initial` must change together. Two swapped neighbours of the same type
        // would still compile.
        return {C::currentLevel,     C::TotalLevels,   C::PlayLevel,         C::TakeToSs,       C::isWatchVideoLevel,
                C::takeToMm,         C::gameJustStarted, C::levelComplete,   C::levelFailed,    C::currentRobot,
                C::reasonOfFailure,  C::isShowingWarning, C::gameStartTime,  C::difference,     C::adjustTimer,
                C::unlockNextLevel,  C::levelFailCount, C::vehicle_no,       C::distanceTravelled, C::distancePref,
                C::carSelected,      C::bikeSelected};
    }
    // Compares member by member, the float exactly; that works here because the expected values
    // are set, not computed.
    bool operator==(const RunState&) const = default;
};

const RunState initial{0,     16,    false, false, false, false, false, false, false, 0,    0,
                       false, 0,     TimeSpan::zero(), false, false, 0,  0,     0.0f,  "distanceTravelled",
                       "CarSelected", "BikeSelected"};

// Taken while the test program starts, before any test has touched the run state.
const RunState atStart = RunState::now();

TEST(RunStateTest, StartsAtItsInitialValuesAndTheTestResetRestoresThem) {
    EXPECT_TRUE(atStart == initial);

    using C = GameConstants;
    // Each field gets a value unlike its initial one, such as 3 levels instead of 16, so a field
    // the reset forgets shows up in the last comparison.
    C::currentLevel = 5;
    C::TotalLevels = 3;
    C::PlayLevel = C::TakeToSs = C::isWatchVideoLevel = C::takeToMm = C::gameJustStarted = true;
    C::levelComplete = C::levelFailed = C::isShowingWarning = C::adjustTimer = C::unlockNextLevel = true;
    C::currentRobot = 2;
    C::reasonOfFailure = 1;
    C::gameStartTime = -42;
    C::difference = TimeSpan::fromHours(3);
    C::levelFailCount = 4;
    C::vehicle_no = 6;
    C::distanceTravelled = 12.5f;
    C::distancePref = C::carSelected = C::bikeSelected = "x";
    ASSERT_FALSE(RunState::now() == initial);

    GameConstants::resetForTests();
    EXPECT_TRUE(RunState::now() == initial);
}

TEST(RunStateTest, KeyNamesAreTheirOwnTexts) {
    EXPECT_EQ(MyPlayerPrefs::musicValue, "musicValue");
    EXPECT_EQ(MyPlayerPrefs::fxValue, "fxValue");
    EXPECT_EQ(MyPlayerPrefs::LevelsUnlocked, "LevelsUnlocked");
    EXPECT_EQ(MyPlayerPrefs::coins, "coins");
    EXPECT_EQ(MyPlayerPrefs::RobotSelectionFirstTime, "RobotSelectionFirstTime");
    EXPECT_EQ(MyPlayerPrefs::robot1, "robot1");
    EXPECT_EQ(MyPlayerPrefs::robot2, "robot2");
}

TEST(RunStateTest, AFreshStoreReadsTheGamesDefaults) {
    sw::Runtime runtime;
    sw::SaveStore& saves = runtime.saves();
    // On an empty store the fallback argument comes back; the getInt calls without one give 0.
    EXPECT_FLOAT_EQ(saves.getFloat(MyPlayerPrefs::musicValue, 0.6f), 0.6f);
    EXPECT_FLOAT_EQ(saves.getFloat(MyPlayerPrefs::fxValue, 0.8f), 0.8f);
    EXPECT_EQ(saves.getInt("RateIt", 1), 1);
    EXPECT_EQ(saves.getInt(MyPlayerPrefs::coins), 0);
    EXPECT_EQ(saves.getInt(MyPlayerPrefs::LevelsUnlocked), 0);
    EXPECT_FALSE(saves.hasKey(MyPlayerPrefs::robot1));
}

} // namespace
} // namespace steelwing
