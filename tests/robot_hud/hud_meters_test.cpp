// The HUD's meters in the real "GamePlay" scene: held until the objective is confirmed, the
// rates by level, the time-out with its banner, stamina in the air and on the ground, and the
// health meter with its warning and the robot's destruction.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/sound_manager.h"
#include "robot/level_model.h"
#include "tests/robot/gameplay_scene.h"

namespace steelwing::testing {
namespace {

// These tests let the HUD's meters run for known times and compare the bars with rate times
// seconds. A level starts with the meters held; confirming the objective, or play() in its place,
// releases them. Time drains while playing, stamina drains or refills depending on flight, and
// health changes when it is reported. An empty time bar or a destroyed robot holds the meters
// again. The frame length of a sixtieth of a second serves as the tolerance for moments that can
// fall on either side of a frame.
constexpr double frame = 1.0 / 60.0;

// Fixture for the meter tests. Most of them use play() to skip the objective dialog, which has a
// test of its own.
class HudMetersTest : public GamePlaySceneTest {
protected:
    static sw::Image& meter(const char* name) { return component<sw::Image>(std::string("HUD/Meters/") + name); }
    // Lets the meters run, as confirming the objective does.
    void play(int level) {
        startLevel(level);
        runFrames(1);
        hud().SetGamePaused(false);
    }

    ControllerWiring controller;
};

TEST_F(HudMetersTest, TheMetersHoldUntilTheObjectiveIsConfirmedThenRun) {
    startLevel(5);
    runUntil(1.9);
    EXPECT_FALSE(active("HUD/ObjectiveDialog"));
    // The dialog is due at 2.0 s; two more frames allow for the step in which it opens.
    runUntil(2.0 + 2 * frame);
    ASSERT_TRUE(active("HUD/ObjectiveDialog"));
    EXPECT_EQ(component<sw::Text>("HUD/ObjectiveDialog/ObjectiveText").text,
              component<LevelModel>("LevelHandler/Level5").objectiveText);
    EXPECT_EQ(sound("DialogueBox").playCount(), 1);
    runUntil(10.0);
    EXPECT_FLOAT_EQ(meter("TimeBar").fillAmount(), 1.0f) << "held while the dialog is open";
    EXPECT_FALSE(active("HUD/Meters"));

    ASSERT_TRUE(component<sw::Button>("HUD/ObjectiveDialog/OkButton").click());
    EXPECT_FALSE(active("HUD/ObjectiveDialog"));
    EXPECT_TRUE(active("HUD/Meters"));
    EXPECT_TRUE(active("HUD/PauseButton"));
    EXPECT_TRUE(sound("GameMusic").isPlaying());
    EXPECT_FALSE(hud().isGamePaused);
    runUntil(20.0);
    // The dialog was confirmed at 10 s, so ten seconds of play at 0.005 a second leave 0.95. The
    // tolerance equals 0.2 s of draining.
    EXPECT_NEAR(meter("TimeBar").fillAmount(), 1.0f - 0.005f * 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(meter("StaminaBar").fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(meter("HealthBar").fillAmount(), 1.0f);
}

TEST_F(HudMetersTest, RatesAreAdjustedByLevelOnceWhateverTheEnables) {
    struct Case {
        int level;
        float time, staminaDown, staminaUp; // the scene's base values are 0.01, 0.1 and 0.05
    };
    // From the base values, the time rate is halved at levels 5 and 13 and quartered at 14. The
    // stamina drain is halved in all three, and the refill keeps its base value.
    const Case cases[] = {{5, 0.005f, 0.05f, 0.05f}, {13, 0.005f, 0.05f, 0.05f}, {14, 0.0025f, 0.05f, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startLevel(c.level);
        // The second pass reads the rates after the HUD was switched off and on. An adjustment
        // repeated on enabling would turn 0.005 into 0.0025 and fail here.
        for (int enable = 0; enable < 2; ++enable) {
            EXPECT_FLOAT_EQ(hud().timeDecreaseAmount, c.time);
            EXPECT_FLOAT_EQ(hud().staminaDecreaseAmount, c.staminaDown);
            EXPECT_FLOAT_EQ(hud().staminaIncreaseAmount, c.staminaUp);
            EXPECT_EQ(hud().levelNumber, c.level);
            object("HUD").setActive(false);
            object("HUD").setActive(true);
        }
    }
}

TEST_F(HudMetersTest, FreeLevelsHaveNoTimeLimit) {
    play(17);
    // Even the slowest rate above, 0.0025 a second, would have taken 0.075 off the bar by now.
    runUntil(30.0);
    EXPECT_FLOAT_EQ(meter("TimeBar").fillAmount(), 1.0f);
}

TEST_F(HudMetersTest, RunningOutOfTimeFailsTheLevelAndStampsTheTimeBanner) {
    play(5);
    object("HUD/Minimap").setActive(true);
    // A bar of 0.01 drained at 0.02 a second is empty after 0.5 s, which spares the test a
    // full-length level.
    meter("TimeBar").setFillAmount(0.01f);
    hud().timeDecreaseAmount = 0.02f;
    const double start = sinceStart();
    // Each holds the first frame at which its event was seen. The expected course is failure at
    // 0.5 s, dialog at 1.5 s, banner at 2.5 s and stamp at 2.8 s, all inside the 4 s loop.
    std::optional<double> failedAt, dialogAt, bannerAt, stampAt;
    const int stamps = sound("Stamp").playCount();
    while (sinceStart() - start < 4.0) {
        runtime.runFrame();
        const double now = sinceStart() - start;
        if (!failedAt && GameConstants::levelFailed) failedAt = now;
        if (!dialogAt && active("HUD/LevelFailDialog")) dialogAt = now;
        if (!bannerAt && active("HUD/LevelFailDialog/TimeUp")) bannerAt = now;
        if (!stampAt && sound("Stamp").playCount() > stamps) stampAt = now;
    }
    // Stops the test if an event never came, since the lines below read the stored times.
    ASSERT_TRUE(failedAt && dialogAt && bannerAt && stampAt);
    EXPECT_NEAR(*failedAt, 0.5, 2 * frame);
    EXPECT_NEAR(*dialogAt - *failedAt, 1.0, frame + 1e-6);
    EXPECT_NEAR(*bannerAt - *failedAt, 2.0, frame + 1e-6);
    EXPECT_NEAR(*stampAt - *bannerAt, 0.3, frame + 1e-6);
    EXPECT_EQ(GameConstants::reasonOfFailure, 0);
    EXPECT_EQ(GameConstants::levelFailCount, 1);
    EXPECT_FALSE(active("HUD/LevelFailDialog/Destroyed"));
    EXPECT_FALSE(active("HUD/Minimap"));
    EXPECT_FLOAT_EQ(meter("TimeBar").fillAmount(), 0.0f);
    EXPECT_TRUE(hud().isGamePaused);
    EXPECT_EQ(sound("LevelFail").playCount(), 1);
    EXPECT_TRUE(component<SoundManager>("SoundManager").playerDied);
    EXPECT_TRUE(component<SoundManager>("SoundManager").levelCompleted);
}

TEST_F(HudMetersTest, StaminaDrainsInTheAirLandsTheRobotAtZeroAndRefillsOnTheGround) {
    int landings = 0;
    Subscription<GpUiManager::StopFlying> land{GpUiManager::StopRobotFlying, [&] { ++landings; }};
    play(5);
    sw::Image& stamina = meter("StaminaBar");
    hud().SetFlying(true);
    runUntil(sinceStart() + 2.0);
    // Two seconds at 0.05 a second take 0.1 off the full bar.
    EXPECT_NEAR(stamina.fillAmount(), 1.0f - 0.05f * 2.0f, 2e-3f);

    // This remainder lasts 0.2 s. In the other 0.05 s the landed robot regains about 0.0025, which
    // is still below 0.01.
    stamina.setFillAmount(0.01f);
    runUntil(sinceStart() + 0.25);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(hud().isFlying);
    EXPECT_LT(stamina.fillAmount(), 0.01f) << "refilling from 0";

    runUntil(sinceStart() + 4.0);
    // The refill has run for about 4.05 s in all, counting the part before this wait, and gives
    // about 0.2025.
    EXPECT_NEAR(stamina.fillAmount(), 0.05f * 4.05f, 4e-3f);
    // One frame of refill adds less than 0.001, so 0.995 can reach 1 only by being rounded up to
    // full.
    stamina.setFillAmount(0.995f);
    runFrames(1);
    EXPECT_FLOAT_EQ(stamina.fillAmount(), 1.0f) << "nearly full counts as full";
    EXPECT_EQ(landings, 1);
}

TEST_F(HudMetersTest, HealthShowsItsWarningAtAFifthAndDestroysTheRobotOnlyWhilePlaying) {
    std::vector<std::string> heard;
    Subscription<GpUiManager::LowHealthWarning> warn{GpUiManager::ShowWarning, [&] { heard.push_back("warning"); }};
    Subscription<GpUiManager::HealthMaintained> fine{GpUiManager::CancelWarning, [&] { heard.push_back("fine"); }};
    Subscription<GpUiManager::RobotDied> died{GpUiManager::OnRobotDied, [&] { heard.push_back("died"); }};
    play(2);
    // Opens the robot's controls with the pick-up button, so that its hiding at the robot's death
    // can be seen.
    hud().RobotControlsActive();
    GpUiManager& ui = hud();
    struct Report {
        float health;
        bool paused;
        const char* heard;
        bool glow;
        float shown;
    };
    // The rows must keep their order. A health of exactly 0.2 warns and 0.21 no longer does; zero
    // during a pause only warns. The -0.1 row destroys the robot, shows as 0 and leaves the HUD
    // held, which the last row relies on.
    const Report reports[] = {
        {0.5f, false, "fine", false, 0.5f},   {0.2f, false, "warning", true, 0.2f},
        {0.21f, false, "fine", false, 0.21f}, {0.0f, true, "warning", true, 0.0f},
        {-0.1f, false, "died", true, 0.0f},   {0.0f, false, "warning", true, 0.0f},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(r.health);
        heard.clear();
        if (r.paused) ui.SetGamePaused(true);
        ui.UpdateHealthBar(r.health);
        // Released only for rows that asked for the pause, so the hold set by the robot's death
        // stays in force.
        if (r.paused) ui.SetGamePaused(false);
        // Exactly one event is expected per report, so the fatal one must not raise a warning as
        // well.
        EXPECT_EQ(heard, std::vector<std::string>{r.heard});
        EXPECT_EQ(active("HUD/LowHealthGlow"), r.glow);
        EXPECT_FLOAT_EQ(meter("HealthBar").fillAmount(), r.shown);
    }
    // The destroyed robot: reason 1, its death sound, the controls held and the pick-up hidden;
    // the report after it (the HUD now held) only warns.
    EXPECT_EQ(GameConstants::reasonOfFailure, 1);
    EXPECT_EQ(sound("RobotDeath").playCount(), 1);
    EXPECT_TRUE(ui.isGamePaused);
    EXPECT_FALSE(active("HUD/RobotControls/PickUpButton"));
    EXPECT_TRUE(component<SoundManager>("SoundManager").playerDied);
    EXPECT_FALSE(GameConstants::levelFailed) << "the death scene fails the level later";
}

} // namespace
} // namespace steelwing::testing
