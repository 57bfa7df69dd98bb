// The level-end and pause dialogs' buttons in the real "GamePlay" scene: where the reload after
// each one lands, with which level, and the normal time scale restored whatever it was before.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/save_store.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "flying/ads_plugin.h"
#include "gameplay_scene.h"
#include "robot/level_end_handler.h"
#include "state/my_player_prefs.h"

namespace steelwing::testing {
namespace {

enum class Dialog { complete, fail, pause };

class LevelEndTest : public GamePlaySceneTest {
protected:
    // Plays `level` until the objective can be confirmed, then opens the dialog as the game does.
    void openDialog(int level, Dialog dialog) {
        startLevel(level);
        runUntil(0.5);
        switch (dialog) {
        case Dialog::complete: hud().ShowLevelCompleteDialogue(); break;
        case Dialog::fail: hud().ShowLevelFailDialogue(); break;
        case Dialog::pause: hud().ShowPauseDialogue(); break;
        }
        // The fail dialog opens a second later; run that long in real time whatever the scale.
        runFrames(70);
    }
    void click(const std::string& path) {
        ASSERT_TRUE(component<sw::Button>(path).click()) << component<sw::Button>(path).whyNotTappable();
    }
    // The reload asked for by the button happens at the end of the frame.
    void finishReload() { runFrames(1); }

    ControllerWiring controller;
};

TEST_F(LevelEndTest, EachButtonReloadsOntoItsScreenAtNormalSpeed) {
    struct Case {
        const char* name;
        int level;
        Dialog dialog;
        const char* button;
        bool watchVideoLevel;
        const char* screen;
        int levelAfter;
    };
    const Case cases[] = {
        {"next", 5, Dialog::complete, "HUD/LevelCompleteDialog/NextButton", false, "level selection", 6},
        {"next on the last level", 16, Dialog::complete, "HUD/LevelCompleteDialog/NextButton", false,
         "level selection", 16},
        {"next on a free level", 17, Dialog::complete, "HUD/LevelCompleteDialog/NextButton", false,
         "level selection", 18},
        {"next on a watch-video level", 5, Dialog::complete, "HUD/LevelCompleteDialog/NextButton", true,
         "main menu", 6},
        {"restart after winning", 5, Dialog::complete, "HUD/LevelCompleteDialog/RestartButton", false, "game", 5},
        {"home after winning", 5, Dialog::complete, "HUD/LevelCompleteDialog/HomeButton", false, "main menu", 5},
        {"restart after failing", 8, Dialog::fail, "HUD/LevelFailDialog/RestartButton", false, "game", 8},
        {"home after failing", 8, Dialog::fail, "HUD/LevelFailDialog/HomeButton", false, "main menu", 8},
        {"restart from the pause", 3, Dialog::pause, "HUD/PauseDialog/RestartButton", false, "game", 3},
        {"home from the pause", 3, Dialog::pause, "HUD/PauseDialog/HomeButton", false, "main menu", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConstants::isWatchVideoLevel = c.watchVideoLevel;
        openDialog(c.level, c.dialog);
        // The end dialogs may open during the slowed end camera; the pause dialog sets its own.
        if (c.dialog != Dialog::pause) sw::Time::setTimeScale(0.3f);
        const int clicks = sound("ButtonClick").playCount();
        const int reloads = controller.reloads;
        click(c.button);
        EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);
        EXPECT_EQ(sound("ButtonClick").playCount(), clicks + 1);
        EXPECT_TRUE(active("HUD/DummyLoading")) << "the loading screen covers the reload";
        EXPECT_EQ(controller.reloads, reloads + 1);
        finishReload();
        EXPECT_EQ(openScreen(), c.screen);
        EXPECT_EQ(GameConstants::currentLevel, c.levelAfter);
        EXPECT_FALSE(GameConstants::isWatchVideoLevel);
        EXPECT_FALSE(GameConstants::PlayLevel || GameConstants::TakeToSs || GameConstants::takeToMm)
            << "the screen flow has consumed every flag";
    }
}

TEST_F(LevelEndTest, AWatchedUnlockVideoUnlocksTheNextLevelOnlyWhenItIsTheNewest) {
    struct Case {
        int unlockedBefore;
        int unlockedAfter;
    };
    const Case cases[] = {{5, 6}, {9, 9}};
    AdsPlugin& ads = *sw::GameObject::create("AdsPlugin")->addComponent<AdsPlugin>(); // kept across loads
    for (const Case& c : cases) {
        SCOPED_TRACE("LevelsUnlocked " + std::to_string(c.unlockedBefore));
        runtime.saves().setInt(MyPlayerPrefs::LevelsUnlocked, c.unlockedBefore);
        openDialog(5, Dialog::fail);
        click("HUD/LevelFailDialog/SkipLevelButton");
        EXPECT_TRUE(GameConstants::unlockNextLevel);
        EXPECT_EQ(controller.reloads, 0) << "nothing moves until the video has been watched";

        ads.onCompleteRewardedVideo.raise();
        EXPECT_FALSE(GameConstants::unlockNextLevel);
        EXPECT_EQ(runtime.saves().getInt(MyPlayerPrefs::LevelsUnlocked), c.unlockedAfter);
        finishReload();
        EXPECT_EQ(openScreen(), "level selection");
        EXPECT_EQ(GameConstants::currentLevel, 6);
        controller.reloads = 0;
    }
}

} // namespace
} // namespace steelwing::testing
