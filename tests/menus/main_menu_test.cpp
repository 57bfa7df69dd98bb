// The robot mode's main menu in the real "GamePlay" scene: the rate-us prompt over many openings
// and its answers, play on to the level selection, the settings' volume sliders, the about
// dialog's links, both dialogs' way back, the scripted backdrop and the daily reward panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/slider.h"
#include "menus/about_us_handler.h"
#include "state/daily_reward_manager.h"
#include "tests/menus/menu_scene.h"

namespace steelwing::testing {
namespace {

class MainMenuTest : public MenuSceneTest {
protected:
    // The next opening of the menu, as a dialog's back button makes it.
    void reopen() {
        runtime.scenes().loadScene("GamePlay");
        runFrames(2);
        ASSERT_TRUE(active("MainMenu"));
    }
    bool promptShown() { return active("MainMenu/RateUsDialog"); }
};

TEST_F(MainMenuTest, TheRateUsPromptComesUpOnEveryThirdOpening) {
    std::vector<int> shownAt;
    openMainMenu();
    for (int opening = 1; opening <= 7; ++opening) {
        if (opening > 1) reopen();
        if (promptShown()) shownAt.push_back(opening);
        if (opening == 3) {
            EXPECT_EQ(saved("RateIt"), 4) << "counted with the prompt up";
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{3, 6}));
    EXPECT_EQ(saved("RateIt"), 8);
}

TEST_F(MainMenuTest, RatingOrNeverEndsThePromptForGoodAndNotNowOnlyForNow) {
    struct Case {
        const char* answer;
        const char* button;
        bool askedAgain;
    };
    const Case cases[] = {
        {"rate", "MainMenu/RateUsDialog/RateButton", false},
        {"never", "MainMenu/RateUsDialog/NeverButton", false},
        {"not now", "MainMenu/RateUsDialog/NotNowButton", true},
        {"rate in the settings", "MainMenu/SettingsDialog/RateUsButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        runtime.saves().deleteKey("RateUs");
        save("RateIt", 3);
        openMainMenu();
        ASSERT_TRUE(promptShown());
        if (std::string(c.button).find("Settings") != std::string::npos) tap("MainMenu/SettingsButton");
        const int before = clicks();
        tap(c.button);
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(saved("RateUs"), c.askedAgain ? 0 : 1);
        save("RateIt", 6);
        reopen();
        EXPECT_EQ(promptShown(), c.askedAgain);
    }
}

TEST_F(MainMenuTest, ThePromptClosesOnEveryAnswer) {
    for (const char* button : {"RateButton", "NotNowButton", "NeverButton"}) {
        SCOPED_TRACE(button);
        runtime.saves().deleteKey("RateUs");
        save("RateIt", 3);
        openMainMenu();
        tap(std::string("MainMenu/RateUsDialog/") + button);
        EXPECT_FALSE(promptShown());
        EXPECT_TRUE(active("MainMenu"));
    }
}

TEST_F(MainMenuTest, PlayGoesOnToTheLevelSelectionWithItsMusic) {
    openMainMenu();
    EXPECT_TRUE(sound("MainMenuMusic").isPlaying());
    tap("MainMenu/PlayButton");
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(active("LevelSelection"));
    EXPECT_FALSE(active("MainMenu"));
    EXPECT_FALSE(object("MainMenu/Backdrop").activeSelf()) << "the menu's backdrop is put away";
    EXPECT_TRUE(sound("MainMenuMusic").isPaused());
    EXPECT_TRUE(sound("SelectionMusic").isPlaying());
    EXPECT_FLOAT_EQ(sound("SelectionMusic").volume(), 0.6f);
}

TEST_F(MainMenuTest, TheSettingsShowTheVolumesAndTheSlidersApplyAndSaveThem) {
    struct Case {
        const char* store;
        bool saved;
        float music, effects;
    };
    const Case cases[] = {{"fresh", false, 0.6f, 0.8f}, {"saved", true, 0.3f, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        if (c.saved) {
            runtime.saves().setFloat("musicValue", c.music);
            runtime.saves().setFloat("fxValue", c.effects);
        }
        openMainMenu();
        tap("MainMenu/SettingsButton");
        runFrames(1);
        EXPECT_FLOAT_EQ(component<sw::Slider>("MainMenu/SettingsDialog/MusicSlider").value(), c.music);
        EXPECT_FLOAT_EQ(component<sw::Slider>("MainMenu/SettingsDialog/SoundSlider").value(), c.effects);
    }

    const int before = clicks();
    drag("MainMenu/SettingsDialog/MusicSlider", 0.25f);
    EXPECT_FLOAT_EQ(sound("MainMenuMusic").volume(), 0.25f) << "the menu music follows at once";
    EXPECT_TRUE(sound("MainMenuMusic").isPlaying());
    EXPECT_FLOAT_EQ(runtime.saves().getFloat("musicValue", -1.0f), 0.25f);
    drag("MainMenu/SettingsDialog/SoundSlider", 0.5f);
    EXPECT_FLOAT_EQ(runtime.saves().getFloat("fxValue", -1.0f), 0.5f);
    EXPECT_EQ(clicks(), before) << "the sliders make no click";
}

TEST_F(MainMenuTest, BothDialogsGoBackToAFreshMainMenu) {
    for (const char* dialog : {"SettingsDialog", "AboutUsDialog"}) {
        SCOPED_TRACE(dialog);
        openMainMenu();
        const int openings = saved("RateIt", 1);
        tap(std::string("MainMenu/") + (dialog == std::string("SettingsDialog") ? "SettingsButton" : "AboutUsButton"));
        ASSERT_TRUE(active(std::string("MainMenu/") + dialog));
        tap(std::string("MainMenu/") + dialog + "/BackButton");
        runFrames(2);
        EXPECT_TRUE(active("MainMenu"));
        EXPECT_FALSE(active(std::string("MainMenu/") + dialog)) << "the scene was loaded again";
        EXPECT_EQ(saved("RateIt"), openings + 1) << "another opening of the menu";
    }
}

TEST_F(MainMenuTest, TheAboutLinksOpenTheirPagesAfterAClick) {
    openMainMenu();
    tap("MainMenu/AboutUsButton");
    const auto& about = component<AboutUsHandler>("MainMenu/AboutUsDialog");
    struct Link {
        const char* button;
        const std::string* address;
    };
    const Link links[] = {
        {"FacebookButton", &about.facebookPage},
        {"YouTubeButton", &about.youTubePage},
        {"GooglePlusButton", &about.googlePlusPage},
        {"TwitterButton", &about.twitterPage},
        {"PrivacyPolicyButton", &about.privacyPolicyPage},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.button);
        ASSERT_FALSE(link.address->empty());
        const int before = clicks();
        tap(std::string("MainMenu/AboutUsDialog/") + link.button);
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_TRUE(sw::Log::contains("open page: " + *link.address));
    }
    sw::Log::clear();
    tap("MainMenu/AboutUsDialog/MoreAppsButton");
    EXPECT_FALSE(sw::Log::contains("open page"));
}

TEST_F(MainMenuTest, ALinkWithNoAddressOpensNothingAndSaysSo) {
    openMainMenu();
    tap("MainMenu/AboutUsButton");
    component<AboutUsHandler>("MainMenu/AboutUsDialog").twitterPage.clear();
    tap("MainMenu/AboutUsDialog/TwitterButton");
    EXPECT_FALSE(sw::Log::contains("open page"));
    EXPECT_TRUE(sw::Log::contains("AboutUsHandler on 'MainMenu/AboutUsDialog': no address in .twitterPage"));
}

// The backdrop's steps, each first seen in the frame its wait ends, once per load.
TEST_F(MainMenuTest, TheBackdropPlaysItsSceneOnce) {
    openMainMenu();
    const double start = runtime.gameClock(); // the menu's first frame started the scene
    const double frame = runtime.options().frameSeconds;
    auto on = [](const char* name) { return active(std::string("MainMenu/Backdrop/") + name); };
    struct Step {
        const char* what;
        double at;
        std::function<bool()> happened;
        double seen = -1.0;
    };
    std::vector<Step> steps = {
        {"the car converts", 4.0, [&] { return !on("GroundCar") && on("Converter") && !on("GroundCam"); }},
        {"the flying car takes off", 5.5, [&] { return !on("Converter") && on("FlyingCar") && on("FlyingCarCam"); }},
        {"the enemies come", 8.5, [&] { return on("EnemySpawner"); }},
        {"the enemies go", 11.5, [&] { return on("FlyingCar") && !on("EnemySpawner"); }},
    };
    while (runtime.gameClock() - start < 14.0) {
        runtime.runFrame();
        // In order: a step counts once the one before it has been seen.
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].seen < 0.0 && (i == 0 || steps[i - 1].seen >= 0.0) && steps[i].happened())
                steps[i].seen = runtime.gameClock() - start;
    }
    for (const Step& s : steps) EXPECT_NEAR(s.seen, s.at, frame + 1e-6) << s.what;
    EXPECT_FALSE(on("EnemySpawner")) << "the scene does not repeat";

    // The flying car flies on level: its pitch and yaw kept, its roll gone.
    const sw::Vec3 euler = object("MainMenu/Backdrop/FlyingCar").transform().localEulerAngles();
    EXPECT_NEAR(euler.x, 345.0f, 0.01f);
    EXPECT_NEAR(euler.y, 20.0f, 0.01f);
    EXPECT_NEAR(std::fmod(euler.z + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
}

// A store whose account holds a full day: the menu offers the reward 1 s after it shows, the
// panel's clips sound the scroll and the stamp, and the claim pays 50 coins once.
TEST_F(MainMenuTest, ADueDailyRewardComesUpWithItsSoundsAndIsClaimedOnce) {
    runtime.saves().setString(DailyRewardManager::accountKey, "1.00:00:00");
    openMainMenu();
    EXPECT_FALSE(active("MainMenu/DailyRewardPanel"));
    runFrames(62);
    ASSERT_TRUE(active("MainMenu/DailyRewardPanel"));
    EXPECT_FALSE(DailyRewardManager::rewardDue);
    runFrames(90);
    EXPECT_EQ(sound("Scroll").playCount(), 1);
    EXPECT_EQ(sound("Stamp").playCount(), 1);

    tap("MainMenu/DailyRewardPanel/ClaimButton");
    EXPECT_EQ(sound("ClaimReward").playCount(), 1);
    EXPECT_EQ(saved("coins"), 50);
    EXPECT_FALSE(active("MainMenu/DailyRewardPanel"));

    reopen();
    runFrames(90);
    EXPECT_FALSE(active("MainMenu/DailyRewardPanel")) << "offered once a day";
}

// A day that came due on a load that went straight into a level waits for the next menu.
TEST_F(MainMenuTest, ADailyRewardDueWhileAwayFromTheMenuWaitsForIt) {
    DailyRewardManager::rewardDue = true;
    GameConstants::PlayLevel = true;
    GameConstants::currentLevel = 3;
    loadGamePlay();
    runFrames(90);
    EXPECT_TRUE(DailyRewardManager::rewardDue);
    reopen();
    runFrames(62);
    EXPECT_TRUE(active("MainMenu/DailyRewardPanel"));
}

// The backdrop's sign spins at its speed and the billboard turns to face the other way; the
// settings' sound test plays the click.
TEST_F(MainMenuTest, TheBackdropPropsMoveAndTheSettingsSoundTestClicks) {
    openMainMenu();
    const float signYaw = object("MainMenu/Backdrop/SpinningSign").transform().eulerAngles().y;
    runFrames(60);
    EXPECT_NEAR(object("MainMenu/Backdrop/SpinningSign").transform().eulerAngles().y, signYaw + 45.0f, 1.0f);
    // Settling: a tenth of the remaining turn each physics step.
    EXPECT_NEAR(object("MainMenu/Backdrop/Billboard").transform().eulerAngles().y, 180.0f, 1.5f);

    tap("MainMenu/SettingsButton");
    const int before = clicks();
    tap("MainMenu/SettingsDialog/TestSoundButton");
    EXPECT_EQ(clicks(), before + 1);
}

} // namespace
} // namespace steelwing::testing
