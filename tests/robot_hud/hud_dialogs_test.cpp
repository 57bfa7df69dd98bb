// The dialogs that end or hold a level, in the real "GamePlay" scene: level complete with its
// unlock and coins, level fail, the first ending winning, pause and resume, the loading screens
// and the failure of the player's flying vehicle.
#include <gtest/gtest.h>

#include <string>

#include "engine/save_store.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kits/flight/aircraft_damage.h"
#include "menus/sound_manager.h"
#include "robot_hud/player_dead.h"
#include "state/my_player_prefs.h"
#include "tests/robot/gameplay_scene.h"

namespace steelwing::testing {
namespace {

// These tests end, pause or cover a running level through the HUD's dialog calls and check what
// follows. Results are read from four places: the dialogs in the scene, the saved values, the
// sounds' play counts and the GameConstants flags. The saved values and flags outlive a scene
// load, so tests that run several levels set the ones they depend on before each start. Delayed
// steps are checked just before and just after they are due.
class HudDialogsTest : public GamePlaySceneTest {
protected:
    int saved(std::string_view key) { return runtime.saves().getInt(key); }
    void save(std::string_view key, int value) { runtime.saves().setInt(key, value); }
    // Turns a duration into an absolute time, so successive calls add up: 1.9 and then 0.2 reach
    // 2.1 s after the first call began.
    void runFor(double seconds) { runUntil(sinceStart() + seconds); }

    ControllerWiring controller;
};

TEST_F(HudDialogsTest, CompletingALevelUnlocksOnlyTheNewestAndAlwaysPays) {
    struct Case {
        int level, unlockedBefore, unlockedAfter;
    };
    // Finishing level 5 with 5 unlocked opens 6; replaying it with 7 unlocked changes nothing. The
    // count stays at 16 even after completing level 16 or 17, so 16 is the upper limit.
    const Case cases[] = {{5, 5, 6}, {5, 7, 7}, {5, 16, 16}, {16, 16, 16}, {17, 16, 16}};
    // The total is carried from case to case and grows by 150 each time, 40, 190, 340 and so on up
    // to 790, whether or not a level was unlocked.
    int coins = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", unlocked " + std::to_string(c.unlockedBefore));
        save(MyPlayerPrefs::LevelsUnlocked, c.unlockedBefore);
        save(MyPlayerPrefs::coins, coins);
        startLevel(c.level);
        object("HUD/Minimap").setActive(true);
        hud().ShowLevelCompleteDialogue();
        coins += 150;
        EXPECT_EQ(saved(MyPlayerPrefs::LevelsUnlocked), c.unlockedAfter);
        EXPECT_EQ(saved(MyPlayerPrefs::coins), coins);
        // The text already holds the new total here, although the coin field that contains it is
        // shown later.
        EXPECT_EQ(component<sw::Text>("HUD/LevelCompleteDialog/CoinField/CoinText").text, std::to_string(coins));
        EXPECT_TRUE(active("HUD/LevelCompleteDialog"));
        EXPECT_FALSE(active("HUD/Minimap"));
        EXPECT_TRUE(hud().isGamePaused);
        EXPECT_TRUE(GameConstants::levelComplete);
        EXPECT_EQ(sound("LevelComplete").playCount(), 1);
        EXPECT_TRUE(component<SoundManager>("SoundManager").levelCompleted);
    }
}

TEST_F(HudDialogsTest, TheCoinBannerComesTwoSecondsLaterAndItsSoundAfterIt) {
    startLevel(5);
    hud().ShowLevelCompleteDialogue();
    runFor(1.9);
    EXPECT_FALSE(active("HUD/LevelCompleteDialog/CoinField"));
    runFor(0.2);
    EXPECT_TRUE(active("HUD/LevelCompleteDialog/CoinField"));
    EXPECT_FALSE(active("HUD/LevelCompleteDialog/CoinField2"));
    EXPECT_EQ(sound("Coin").playCount(), 0);
    // The sound is still silent at 2.1 s and has played once by 2.4 s.
    runFor(0.3);
    EXPECT_EQ(sound("Coin").playCount(), 1);
}

// Whichever ending comes first stands; the other changes nothing at all.
TEST_F(HudDialogsTest, TheFirstEndingWins) {
    for (bool completeFirst : {true, false}) {
        SCOPED_TRACE(completeFirst ? "complete, then fail" : "fail, then complete");
        // Both rounds start from the same values, as the saves and the fail count would otherwise
        // carry over from the first round.
        save(MyPlayerPrefs::LevelsUnlocked, 5);
        save(MyPlayerPrefs::coins, 0);
        GameConstants::levelFailCount = 0;
        startLevel(5);
        GpUiManager& ui = hud();
        if (completeFirst) ui.ShowLevelCompleteDialogue();
        else ui.ShowLevelFailDialogue();
        // Taken after the first ending, so these include its reward and unlock; the second ending
        // must leave them as they are.
        const int coins = saved(MyPlayerPrefs::coins);
        const int unlocked = saved(MyPlayerPrefs::LevelsUnlocked);
        if (completeFirst) ui.ShowLevelFailDialogue();
        else ui.ShowLevelCompleteDialogue();
        // The fail dialog opens with a delay, so the checks wait long enough for one wrongly
        // started by the second ending to appear.
        runFor(3.0);
        EXPECT_EQ(active("HUD/LevelCompleteDialog"), completeFirst);
        EXPECT_EQ(active("HUD/LevelFailDialog"), !completeFirst);
        EXPECT_EQ(sound("LevelComplete").playCount(), completeFirst ? 1 : 0);
        EXPECT_EQ(sound("LevelFail").playCount(), completeFirst ? 0 : 1);
        EXPECT_EQ(GameConstants::levelFailCount, completeFirst ? 0 : 1);
        EXPECT_EQ(saved(MyPlayerPrefs::coins), coins);
        EXPECT_EQ(saved(MyPlayerPrefs::LevelsUnlocked), unlocked);
        // Confirms the baseline itself: a completed level pays 150 and a failed one nothing.
        EXPECT_EQ(coins, completeFirst ? 150 : 0);
    }
}

TEST_F(HudDialogsTest, TheEndFlagsStartClearInEveryLoad) {
    startLevel(5);
    hud().ShowLevelFailDialogue();
    ASSERT_TRUE(GameConstants::levelFailed);
    // The second load has to clear the failed flag; if it stayed set, the completion below would
    // be refused as a second ending.
    startLevel(5);
    EXPECT_FALSE(GameConstants::levelFailed);
    EXPECT_FALSE(GameConstants::levelComplete);
    hud().ShowLevelCompleteDialogue();
    EXPECT_TRUE(active("HUD/LevelCompleteDialog"));
}

TEST_F(HudDialogsTest, PauseAlmostStopsTimeAndResumeHandsTheGameBack) {
    startLevel(5);
    // The objective dialog opens after two seconds, so its button can't be clicked before then.
    runUntil(2.1);
    ASSERT_TRUE(component<sw::Button>("HUD/ObjectiveDialog/OkButton").click());
    object("HUD/Minimap").setActive(true);
    // Set by hand so that pausing has a warning to clear.
    GameConstants::isShowingWarning = true;

    ASSERT_TRUE(component<sw::Button>("HUD/PauseButton").click());
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 0.00001f);
    EXPECT_TRUE(hud().isGamePaused);
    EXPECT_TRUE(active("HUD/PauseDialog"));
    EXPECT_FALSE(active("HUD/Minimap"));
    EXPECT_FALSE(GameConstants::isShowingWarning);
    // Sixty frames at this scale advance the game by about 0.00001 s. The bar is read after them,
    // so the later drop belongs to the resumed game alone.
    runFrames(60);
    const float heldAt = component<sw::Image>("HUD/Meters/TimeBar").fillAmount();

    ASSERT_TRUE(component<sw::Button>("HUD/PauseDialog/ResumeButton").click());
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);
    EXPECT_FALSE(active("HUD/PauseDialog"));
    EXPECT_TRUE(active("HUD/Minimap"));
    EXPECT_FALSE(hud().isGamePaused);
    runFrames(60);
    EXPECT_LT(component<sw::Image>("HUD/Meters/TimeBar").fillAmount(), heldAt);
}

TEST_F(HudDialogsTest, ConfirmingTheObjectiveRestoresNormalTime) {
    startLevel(5);
    runUntil(2.1);
    // Slowed only after the wait for the dialog, so that confirming it has an unusual scale to
    // restore.
    sw::Time::setTimeScale(0.3f);
    const int clicks = sound("ButtonClick").playCount();
    ASSERT_TRUE(component<sw::Button>("HUD/ObjectiveDialog/OkButton").click());
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);
    EXPECT_EQ(sound("ButtonClick").playCount(), clicks + 1);
}

TEST_F(HudDialogsTest, LoadingScreens) {
    startLevel(5);
    hud().ShowControls(nullptr);
    // The music must be playing first, or its silence after ShowLoading would prove nothing.
    ASSERT_TRUE(sound("GameMusic").isPlaying());
    hud().ShowLoading();
    EXPECT_FALSE(sound("GameMusic").isPlaying());
    EXPECT_TRUE(active("HUD/DummyLoading"));

    hud().ShowRealLoading();
    EXPECT_TRUE(active("HUD/RealLoading"));
    // The real loading screen closes by itself after seven seconds: still up at 6.9 s, gone at 7.1
    // s.
    runFor(6.9);
    EXPECT_TRUE(active("HUD/RealLoading"));
    runFor(0.2);
    EXPECT_FALSE(active("HUD/RealLoading"));
}

// The flight kit reports the player's flying vehicle destroyed: its health ran out, so the level
// fails with the "destroyed" banner, whatever reason an earlier level left.
TEST_F(HudDialogsTest, TheDestroyedFlyingVehicleFailsTheLevel) {
    startLevel(9);
    // Reason 0 is the one a time-out leaves, so the old value would bring up the wrong banner
    // unless the destruction replaces it with 1.
    GameConstants::reasonOfFailure = 0;
    sw::GameObject* vehicle = sw::GameObject::create("FlyingBike");
    // Kept inactive until the damage component and the HUD reference are in place, so nothing
    // starts half wired.
    vehicle->setActive(false);
    auto* damage = vehicle->addComponent<kits::AircraftDamage>();
    vehicle->addComponent<PlayerDead>()->gpUiManager = &hud();
    vehicle->setActive(true);
    damage->applyDamage(1000.0f, nullptr);
    EXPECT_TRUE(GameConstants::levelFailed);
    // The level counts as failed at once, but the banner follows two seconds later.
    runFor(2.1);
    EXPECT_TRUE(active("HUD/LevelFailDialog"));
    EXPECT_TRUE(active("HUD/LevelFailDialog/Destroyed"));
    EXPECT_FALSE(active("HUD/LevelFailDialog/TimeUp"));
    EXPECT_EQ(GameConstants::reasonOfFailure, 1);
}

// Once a level has ended its pause button goes, and a pause asked for anyway does nothing: a
// resume behind the end dialog would start the meters again.
TEST_F(HudDialogsTest, AnEndedLevelCannotBePaused) {
    startLevel(5);
    runUntil(2.1);
    ASSERT_TRUE(component<sw::Button>("HUD/ObjectiveDialog/OkButton").click());
    // The button was available during play, so its disappearance below comes from the ending.
    ASSERT_TRUE(active("HUD/PauseButton"));
    hud().ShowLevelCompleteDialogue();
    EXPECT_FALSE(active("HUD/PauseButton"));
    hud().ShowPauseDialogue();
    EXPECT_FALSE(active("HUD/PauseDialog"));
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);
    const float timeLeft = component<sw::Image>("HUD/Meters/TimeBar").fillAmount();
    // Running meters would lose about 0.005 in these sixty frames, enough for the comparison to
    // notice.
    runFrames(60);
    EXPECT_FLOAT_EQ(component<sw::Image>("HUD/Meters/TimeBar").fillAmount(), timeLeft);
}

} // namespace
} // namespace steelwing::testing
