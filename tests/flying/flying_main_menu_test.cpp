// The flying mode's main menu in the real "MainMenuFlying" scene: what opening it saves and
// shows, the way into the garage and into a run, sound, pages and the exit dialog.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/save_store.h"
#include "flying/main_menu_handler.h"
#include "tests/flying/flying_menu_fixture.h"

namespace steelwing::testing {
namespace {

const std::string mainMenu = "Canvas/MainMenu";

class FlyingMainMenuTest : public FlyingMenuTest {
protected:
    // Looked up afresh on each call, so it still finds the right handler after a reload. Throwing
    // ends the test instead of handing back a null reference.
    MainMenu_Handler& menu() {
        MainMenu_Handler* handler = component<MainMenu_Handler>("MenuController");
        if (!handler) throw std::runtime_error("no menu handler in the menu scene");
        return *handler;
    }
};

TEST_F(FlyingMainMenuTest, OpeningMarksABikeAndLeavesTheCarFlag) {
    // Both flags start opposite to a bike choice. The load must set the bike flag to 1 and leave
    // the car flag at 1, so the two can be set together.
    runtime.saves().setInt("CarSelected", 1);
    runtime.saves().setInt("BikeSelected", 0);
    loadMenu();
    EXPECT_EQ(runtime.saves().getInt("BikeSelected"), 1);
    EXPECT_EQ(runtime.saves().getInt("CarSelected"), 1);
    EXPECT_EQ(MainMenu_Handler::instance.get(), &menu());
}

TEST_F(FlyingMainMenuTest, ShowsTheSavedDistanceOnceStarted) {
    loadMenu();
    runFrames(1);
    EXPECT_EQ(text(mainMenu + "/DistanceText"), "0.00");
    // 87.126 tells rounding from cutting off: two rounded decimals give 87.13, cutting off would
    // give 87.12. The text is read a frame after loading, once the menu has started.
    runtime.saves().setFloat("distanceTravelled", 87.126f);
    loadMenu();
    runFrames(1);
    EXPECT_EQ(text(mainMenu + "/DistanceText"), "87.13");
}

TEST_F(FlyingMainMenuTest, AReloadedMenuTakesOverTheInstance) {
    loadMenu();
    // The first handler goes away during this load; the instance must end up on the new one,
    // neither empty nor still on the old.
    loadMenu();
    EXPECT_EQ(MainMenu_Handler::instance.get(), &menu());
}

TEST_F(FlyingMainMenuTest, TheGarageButtonSwapsTheMenuForTheGarage) {
    loadMenu();
    click(mainMenu + "/GarageButton");
    EXPECT_TRUE(active("Canvas/VehicleSelection"));
    EXPECT_TRUE(active("Garage"));
    EXPECT_FALSE(active(mainMenu));
}

TEST_F(FlyingMainMenuTest, PlayShowsLoadingAndStartsTheRunAfterASecondAndAHalf) {
    loadMenu();
    runFrames(1);
    click(mainMenu + "/PlayButton");
    EXPECT_TRUE(active("Canvas/Loading"));
    // Brackets the 1.5 s delay: still in the menu at 1.4 s, in the run by 1.6 s.
    runSeconds(1.4);
    EXPECT_EQ(activeSceneName(), "MainMenuFlying");
    runSeconds(0.2);
    EXPECT_EQ(activeSceneName(), "GamePlayFlyingCF");
}

TEST_F(FlyingMainMenuTest, TheChapterAndLevelScreensStoreTheRunAndStartIt) {
    loadMenu();
    click(mainMenu + "/ChaptersButton");
    // Going back and opening the chapters again shows that the round trip leaves the menu usable.
    click("Canvas/ChapterSelection/BackButton");
    EXPECT_TRUE(active(mainMenu));
    EXPECT_FALSE(active("Canvas/ChapterSelection"));
    click(mainMenu + "/ChaptersButton");
    click("Canvas/ChapterSelection/LevelsButton");
    // The fallback of -1 tells a stored 0 from a value that was never written; the level check
    // below does the same.
    EXPECT_EQ(runtime.saves().getInt("ChapterLevel", -1), 0);
    EXPECT_TRUE(active("Canvas/LevelSelection"));
    EXPECT_FALSE(active("Canvas/ChapterSelection"));
    EXPECT_FALSE(active("Canvas/LevelSelection/Level1")) << "a fresh store opens the first level only";
    click("Canvas/LevelSelection/Level0");
    EXPECT_EQ(runtime.saves().getInt("SnowLevelSelected", -1), 0);
    // Just past the two seconds a level button waits before it loads the run.
    runSeconds(2.1);
    EXPECT_EQ(activeSceneName(), "GamePlayFlyingCF");
}

TEST_F(FlyingMainMenuTest, TheEndlessChapterStartsAtOnce) {
    loadMenu();
    click(mainMenu + "/ChaptersButton");
    click("Canvas/ChapterSelection/EndlessButton");
    runFrames(1);
    EXPECT_EQ(runtime.saves().getInt("ChapterLevel"), 1);
    EXPECT_EQ(activeSceneName(), "GamePlayFlyingCF");
}

TEST_F(FlyingMainMenuTest, SoundButtonsSetTheGlobalVolume) {
    loadMenu();
    // Off comes first so that switching on is a real change; it also leaves the global volume at
    // 1.
    click(mainMenu + "/SoundOffButton");
    EXPECT_FLOAT_EQ(sw::Audio::volume(), 0.0f);
    click(mainMenu + "/SoundOnButton");
    EXPECT_FLOAT_EQ(sw::Audio::volume(), 1.0f);
}

TEST_F(FlyingMainMenuTest, TheBackKeyOpensTheExitDialogWhoseButtonsCloseItOrQuit) {
    loadMenu();
    runFrames(1);
    EXPECT_FALSE(active("Canvas/ExitDialog"));
    runtime.input().pressBack();
    // The key press is picked up by the next frame, so the dialog cannot be expected before one
    // has run.
    runFrames(1);
    EXPECT_TRUE(active("Canvas/ExitDialog"));
    click("Canvas/ExitDialog/NoButton");
    EXPECT_FALSE(active("Canvas/ExitDialog"));
    // Checked before the second opening, so the quit request at the end can only come from the Yes
    // button.
    EXPECT_FALSE(runtime.quitRequested());
    runtime.input().pressBack();
    runFrames(1);
    click("Canvas/ExitDialog/YesButton");
    EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(FlyingMainMenuTest, EachPageButtonOpensItsConfiguredAddress) {
    loadMenu();
    MainMenu_Handler& handler = menu();
    // Points at the handler's own strings, so the suffix added in the loop changes the very
    // address the button opens.
    const std::pair<const char*, std::string*> pages[] = {
        {"RateUsButton", &handler.storePageUrl},
        {"PrivacyPolicyButton", &handler.privacyPolicyUrl},
        {"MoreAppsButton", &handler.publisherPageUrl},
        {"OtherGameButton", &handler.otherProductUrl},
    };
    for (const auto& [button, address] : pages) {
        SCOPED_TRACE(button);
        ASSERT_FALSE(address->empty());
        *address += std::string("#") + button; // tells the pages apart in the log
        click(mainMenu + "/" + button);
        EXPECT_TRUE(sw::Log::contains("open page: " + *address));
    }
}

TEST_F(FlyingMainMenuTest, APageWithNoAddressOpensNothingAndSaysSo) {
    loadMenu();
    menu().privacyPolicyUrl.clear();
    // Cleared after loading, so both log checks speak only of this click.
    sw::Log::clear();
    click(mainMenu + "/PrivacyPolicyButton");
    EXPECT_FALSE(sw::Log::contains("open page:"));
    EXPECT_TRUE(sw::Log::contains("no address for the privacy policy"));
}

} // namespace
} // namespace steelwing::testing
