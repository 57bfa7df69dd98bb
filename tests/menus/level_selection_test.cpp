// The level selection screen in the real "GamePlay" scene: the lock marks by the unlocked level,
// which cards open the robot selection, a locked level opened by a rewarded video and going back
// on it, the contracts page and the way back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "flying/ads_plugin.h"
#include "menus/level_selection_script.h"
#include "tests/menus/menu_scene.h"

namespace steelwing::testing {
namespace {

class LevelSelectionTest : public MenuSceneTest {
protected:
    // Looks the component up on each call, so no test keeps a reference from one opening of the
    // screen to the next.
    static LevelSelectionScript& screen() { return component<LevelSelectionScript>("LevelSelection"); }
    static bool locked(int level) {
        const std::string card = cardPath(level);
        const bool lock = active(card + "/Lock");
        // A card's two marks must agree. A mismatch is recorded as a failure, but the test goes on
        // with the state of the lock.
        EXPECT_EQ(active(card + "/WatchVideo"), lock) << "both marks of card " << level;
        return lock;
    }
};

TEST_F(LevelSelectionTest, EveryCardAboveTheUnlockedLevelIsLocked) {
    for (int unlocked : {0, 5, 16}) {
        SCOPED_TRACE("unlocked " + std::to_string(unlocked));
        save(MyPlayerPrefs::LevelsUnlocked, unlocked);
        openLevelSelection();
        // Cards count from 0 and the bound is inclusive. With 5 unlocked, cards 0 to 5 are open
        // and 6 is the first locked one.
        for (int level = 0; level <= GameConstants::TotalLevels; ++level)
            EXPECT_EQ(locked(level), level > unlocked) << "card " << level;
        EXPECT_TRUE(active("LevelSelection/SimpleLevels/LevelCards/ComingSoon")) << "the last child is no card";
    }
}

TEST_F(LevelSelectionTest, AnOpenCardHandsItsLevelToTheRobotSelection) {
    struct Case {
        int unlocked, card;
        bool opens;
    };
    // Cards 17 and 18 open even with nothing unlocked, because the contracts do not depend on the
    // unlocked level.
    const Case cases[] = {{0, 0, true},   {0, 1, false},  {5, 5, true},  {5, 6, false},
                          {16, 16, true}, {0, 17, true},  {0, 18, true}, {16, 17, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", card " + std::to_string(c.card));
        save(MyPlayerPrefs::LevelsUnlocked, c.unlocked);
        save(MyPlayerPrefs::RobotSelectionFirstTime, 1);
        // Start values that the tap has to change or leave alone. No case uses card 9, so a 9
        // afterwards proves nothing was written: card 5 with 5 unlocked gives 5 and false, while
        // card 6 leaves 9 and true.
        GameConstants::currentLevel = 9;
        GameConstants::isWatchVideoLevel = true;
        openLevelSelection();
        // Contract cards are on the other page, which has to be showing before they can be tapped;
        // the tab switches on release, so both halves are needed.
        if (c.card > GameConstants::TotalLevels) {
            press("LevelSelection/ContractsTab");
            release("LevelSelection/ContractsTab");
        }
        // Counted after the tab, which makes a click of its own.
        const int before = clicks();
        tap(cardPath(c.card));
        EXPECT_EQ(clicks(), before + 1);
        // The screen notes the tapped card even when it is locked; only the shared currentLevel is
        // held back.
        EXPECT_EQ(screen().levelNo, c.card);
        EXPECT_EQ(active("RobotSelection"), c.opens);
        EXPECT_EQ(active("LevelSelection"), !c.opens);
        EXPECT_EQ(GameConstants::currentLevel, c.opens ? c.card : 9);
        EXPECT_EQ(GameConstants::isWatchVideoLevel, !c.opens) << "an ordinary choice plays as an ordinary level";
    }
}

TEST_F(LevelSelectionTest, AVideoOpensALockedLevelForOnePlayAndBackForgetsIt) {
    save(MyPlayerPrefs::RobotSelectionFirstTime, 1);
    openLevelSelection();
    AdsPlugin& ads = *sw::GameObject::create("AdsPlugin")->addComponent<AdsPlugin>();
    ASSERT_TRUE(locked(4));
    tap(cardPath(4) + "/Lock");
    EXPECT_EQ(clicks(), 1);

    tap(cardPath(4) + "/WatchVideo");
    EXPECT_EQ(clicks(), 2);
    // The choice is kept in levelNo while the video runs, and the level is handed over only once
    // the reward event arrives.
    EXPECT_EQ(screen().levelNo, 4);
    EXPECT_TRUE(active("LevelSelection")) << "nothing opens before the video has paid out";

    // Raised by hand in place of a watched video. The robot selection then opens without a further
    // click, so the count stays at 2.
    ads.onCompleteRewardedVideo.raise();
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(active("RobotSelection"));
    EXPECT_FALSE(active("LevelSelection"));
    EXPECT_EQ(GameConstants::currentLevel, 4);
    EXPECT_TRUE(GameConstants::isWatchVideoLevel);

    // Set here so that going back has something to clear. Back must drop this flag and the video
    // flag together, or the level would still count as opened by a video after the player had left
    // it.
    GameConstants::PlayLevel = true;
    tap("RobotSelection/BackButton");
    EXPECT_TRUE(active("LevelSelection"));
    EXPECT_FALSE(active("RobotSelection"));
    EXPECT_FALSE(GameConstants::isWatchVideoLevel);
    EXPECT_FALSE(GameConstants::PlayLevel);
}

TEST_F(LevelSelectionTest, TheContractsTabShowsItsPageWhenLetGo) {
    openLevelSelection();
    press("LevelSelection/ContractsTab");
    // Checked between press and release, because switching on the press would give the same end
    // result.
    EXPECT_TRUE(active("LevelSelection/SimpleLevels"));
    EXPECT_EQ(clicks(), 0) << "putting the finger down does nothing";
    release("LevelSelection/ContractsTab");
    EXPECT_FALSE(active("LevelSelection/SimpleLevels"));
    EXPECT_TRUE(active("LevelSelection/ContractsPage"));
    EXPECT_EQ(clicks(), 1);
    tap("LevelSelection/LevelsTab");
    EXPECT_TRUE(active("LevelSelection/SimpleLevels"));
    EXPECT_EQ(clicks(), 2);
}

TEST_F(LevelSelectionTest, BackReturnsToTheMainMenu) {
    openLevelSelection();
    tap("LevelSelection/BackButton");
    EXPECT_EQ(clicks(), 1);
    // The exact log text is part of the check, so rewording the message breaks this test.
    EXPECT_TRUE(sw::Log::contains("back lss"));
    EXPECT_FALSE(active("LevelSelection"));
    // The main menu is looked for only after a frame has run, and the level selection is checked
    // again to show that this frame does not bring it back.
    runFrames(1);
    EXPECT_TRUE(active("MainMenu"));
    EXPECT_FALSE(active("LevelSelection"));
}

} // namespace
} // namespace steelwing::testing
