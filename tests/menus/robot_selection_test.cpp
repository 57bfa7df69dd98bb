// The robot selection screen in the real "GamePlay" scene: the guided purchase of the first
// opening, browsing the three robots, buying with and without enough coins, the video's coins,
// and select starting the chosen level with the chosen robot.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/robot_selection_handler.h"
#include "tests/menus/menu_scene.h"
#include "flying/ads_plugin.h"

namespace steelwing::testing {
namespace {

// Drives the robot selection screen through taps on object paths, then reads back which objects
// are active, what the save store holds and what the coin bar shows. A test writes the save keys
// it depends on first and opens the screen afterwards, because opening loads the scene with the
// saves as they stand. The tap helper also fails the test when a control cannot be tapped, so a
// sequence of taps checks on its way that a player could make it. Level and robot choices leave
// the screen through the static GameConstants, which the base fixture resets around each test.
const std::string screenPath = "RobotSelection";
const std::string buy = "RobotSelection/BuyButton";
const std::string yes = "RobotSelection/ConfirmationDialog/YesButton";
const std::string no = "RobotSelection/ConfirmationDialog/NoButton";
const std::string ok = "RobotSelection/PurchaseSuccessfulDialog/OkButton";
const std::string notEnoughOk = "RobotSelection/NotEnoughCoinsDialog/OkButton";
const std::string select = "RobotSelection/SelectButton";
const std::string right = "RobotSelection/RightArrow";
const std::string left = "RobotSelection/LeftArrow";
// The controls the guided purchase holds still.
const std::vector<std::string> heldControls = {select, "RobotSelection/BackButton", right, left, no,
                                               "RobotSelection/CoinBar/WatchVideoButton"};

class RobotSelectionTest : public MenuSceneTest {
protected:
    // Looked up afresh on each call, because opening the screen again loads the scene anew and
    // replaces the component.
    static RobotSelectionHandler& screen() { return component<RobotSelectionHandler>(screenPath); }
    static bool pulsing(const std::string& path) { return component<sw::Animation>(path).isPlaying(); }
    // The x scale stands for the whole size; the tests use it to see what size a button is left at
    // once its pulse stops.
    static float scale(const std::string& path) { return object(path).transform().localScale().x; }
    static std::string coinsText() { return component<sw::Text>("RobotSelection/CoinBar/CoinsText").text; }
    // Judges ownership by what the player sees. All three signs must agree, so a half-switched
    // screen counts as not owned; a false result therefore does not prove that the buy button is
    // up.
    static bool owned() { return active(select) && active("RobotSelection/SelectedMark") && !active(buy); }
    // Goes to the right only, so the robot must not lie before the current one. A missing or
    // blocked arrow ends the loop, and the assertion then reports the robot not reached instead of
    // the loop running forever.
    void browseTo(int robot) {
        while (screen().currentRobot < robot && tappable(right)) tap(right);
        ASSERT_EQ(screen().currentRobot, robot);
    }
};

// Passing true leaves the first-time key unset, which is what brings the guide up. The 300 coins
// are there to show at the end that the purchase left them alone.
TEST_F(RobotSelectionTest, TheFirstOpeningGuidesAPurchaseOfRobotZeroThatCostsNothing) {
    save(MyPlayerPrefs::coins, 300);
    openRobotSelection(0, true);
    EXPECT_EQ(saved(MyPlayerPrefs::RobotSelectionFirstTime), 1) << "stored as the guide starts";
    EXPECT_TRUE(screen().isShowingTutorial);
    EXPECT_TRUE(active("RobotSelection/Robots/Robot0"));
    EXPECT_FALSE(active(select));
    EXPECT_FALSE(active("RobotSelection/SelectedMark"));
    EXPECT_TRUE(active(buy));
    EXPECT_TRUE(pulsing(buy));
    // Reads the interactable flag rather than tappable(), since select is hidden at this point and
    // would be untappable whether or not the guide held it.
    for (const std::string& control : heldControls) EXPECT_FALSE(component<sw::Button>(control).interactable) << control;

    tap(buy);
    EXPECT_TRUE(active("RobotSelection/ConfirmationDialog"));
    // The pulse moves from buy to yes to ok as the purchase goes on. A button that loses it must
    // come to rest at 0.8, not at whatever size the animation had reached.
    EXPECT_FALSE(pulsing(buy));
    EXPECT_FLOAT_EQ(scale(buy), 0.8f);
    EXPECT_TRUE(pulsing(yes));

    tap(yes);
    EXPECT_FALSE(active("RobotSelection/ConfirmationDialog"));
    EXPECT_TRUE(active("RobotSelection/PurchaseSuccessfulDialog"));
    EXPECT_TRUE(owned());
    EXPECT_FALSE(pulsing(yes));
    EXPECT_FLOAT_EQ(scale(yes), 0.8f);
    EXPECT_TRUE(pulsing(ok));

    tap(ok);
    EXPECT_FALSE(active("RobotSelection/PurchaseSuccessfulDialog"));
    EXPECT_FALSE(screen().isShowingTutorial);
    for (const std::string& control : heldControls) EXPECT_TRUE(component<sw::Button>(control).interactable) << control;
    EXPECT_FALSE(pulsing(ok));
    EXPECT_FLOAT_EQ(scale(ok), 0.8f);
    EXPECT_TRUE(owned());
    EXPECT_TRUE(active(right));
    // The guide gives the left arrow its interactable flag back, yet the arrow stays hidden
    // because no robot comes before robot 0.
    EXPECT_FALSE(active(left));
    EXPECT_EQ(saved(MyPlayerPrefs::coins), 300);
    EXPECT_EQ(coinsText(), "300");
    // Asks for the key itself, since saved() returns 0 both for a missing key and for a stored 0.
    EXPECT_FALSE(runtime.saves().hasKey(MyPlayerPrefs::robot1));
    EXPECT_FALSE(runtime.saves().hasKey(MyPlayerPrefs::robot2));

    // Once per installation: the next opening is an ordinary one.
    tap("RobotSelection/BackButton");
    tap(cardPath(0));
    EXPECT_FALSE(screen().isShowingTutorial);
    EXPECT_FALSE(pulsing(buy));
    EXPECT_TRUE(owned());
}

TEST_F(RobotSelectionTest, BrowsingShowsEachRobotWithItsRatingsPriceAndArrows) {
    // With robot 2 saved and robot 1 not, one pass over the three robots meets both the owned and
    // the unowned state.
    save(MyPlayerPrefs::robot2, 1);
    openRobotSelection(0);
    // This reference is used to the end of the test, so it relies on the component living through
    // the back button and the second card tap.
    const RobotSelectionHandler& s = screen();
    auto expectShown = [&](int robot) {
        SCOPED_TRACE("robot " + std::to_string(robot));
        EXPECT_EQ(s.currentRobot, robot);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(active("RobotSelection/Robots/Robot" + std::to_string(i)), i == robot) << "picture " << i;
            EXPECT_EQ(active("RobotSelection/Showcase/Model/Body" + std::to_string(i)), i == robot) << "preview " << i;
        }
        const auto r = static_cast<std::size_t>(robot);
        // The bars are compared with the screen's own arrays: the test checks that a robot gets
        // its own row, not what the ratings are.
        EXPECT_FLOAT_EQ(component<sw::Image>("RobotSelection/Details/StaminaBar").fillAmount(), s.staminaDetails[r]);
        EXPECT_FLOAT_EQ(component<sw::Image>("RobotSelection/Details/HealthBar").fillAmount(), s.healthDetails[r]);
        EXPECT_FLOAT_EQ(component<sw::Image>("RobotSelection/Details/EnergyBar").fillAmount(), s.energyDetails[r]);
        EXPECT_FLOAT_EQ(component<sw::Image>("RobotSelection/Details/PowerBar").fillAmount(), s.powerDetails[r]);
        EXPECT_EQ(component<sw::Text>("RobotSelection/Details/Cost").text, std::to_string(s.costDetails[r]));
        EXPECT_EQ(active(left), robot > 0);
        EXPECT_EQ(active(right), robot < 2);
        EXPECT_EQ(owned(), robot != 1) << "robot 0 always, robot 2 as saved";
        EXPECT_EQ(active(buy), robot == 1);
    };
    expectShown(0);
    const int before = clicks();
    tap(right);
    expectShown(1);
    tap(right);
    expectShown(2);
    tap(left);
    expectShown(1);
    EXPECT_EQ(clicks(), before + 3);
    EXPECT_TRUE(sw::Log::contains("index2"));

    // The screen opens on robot 0 every time.
    tap("RobotSelection/BackButton");
    tap(cardPath(0));
    expectShown(0);
}

TEST_F(RobotSelectionTest, BuyingTakesThePriceOnlyWhenTheCoinsReach) {
    struct Case {
        int robot, coins;
        bool bought;
        int coinsAfter;
    };
    // The prices are 500 for robot 1 and 1200 for robot 2. Exactly 500 is enough and leaves 0, 499
    // is one short and stays, 1500 leaves 300, and 500 does not reach 1200.
    const Case cases[] = {{1, 500, true, 0}, {1, 499, false, 499}, {2, 1500, true, 300}, {2, 500, false, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE("robot " + std::to_string(c.robot) + " with " + std::to_string(c.coins) + " coins");
        // The cases share one save store. Without this the last case would find robot 2 already
        // owned from the case before it, with no buy button to tap.
        runtime.saves().deleteKey(MyPlayerPrefs::robot1);
        runtime.saves().deleteKey(MyPlayerPrefs::robot2);
        save(MyPlayerPrefs::coins, c.coins);
        openRobotSelection(0);
        browseTo(c.robot);
        // Pins the prices the table is worked out from, so a changed price fails here and not in
        // the coin sums below.
        ASSERT_EQ(screen().costDetails[static_cast<std::size_t>(c.robot)], c.robot == 1 ? 500 : 1200);
        tap(buy);
        tap(yes);
        EXPECT_FALSE(active("RobotSelection/ConfirmationDialog"));
        EXPECT_EQ(active("RobotSelection/PurchaseSuccessfulDialog"), c.bought);
        EXPECT_EQ(active("RobotSelection/NotEnoughCoinsDialog"), !c.bought);
        EXPECT_EQ(saved(MyPlayerPrefs::coins), c.coinsAfter);
        EXPECT_EQ(coinsText(), std::to_string(c.coinsAfter));
        // The condition as a whole picks 1 or 0, so these two lines also check that the other
        // robot's key stays unset.
        EXPECT_EQ(saved(MyPlayerPrefs::robot1), c.bought && c.robot == 1 ? 1 : 0);
        EXPECT_EQ(saved(MyPlayerPrefs::robot2), c.bought && c.robot == 2 ? 1 : 0);
        EXPECT_EQ(owned(), c.bought);
        tap(c.bought ? ok : notEnoughOk);
        EXPECT_FALSE(active("RobotSelection/PurchaseSuccessfulDialog"));
        EXPECT_FALSE(active("RobotSelection/NotEnoughCoinsDialog"));
    }
}

TEST_F(RobotSelectionTest, NoAndAnOwnedRobotChargeNothing) {
    // 600 coins would pay for robot 1 at 500, so it is the refusal, not a lack of coins, that
    // keeps them.
    save(MyPlayerPrefs::coins, 600);
    openRobotSelection(0);
    tap(right);
    tap(buy);
    tap(no);
    EXPECT_FALSE(active("RobotSelection/ConfirmationDialog"));
    EXPECT_EQ(saved(MyPlayerPrefs::coins), 600);

    // Browsing back to robot 0 with the confirmation open: yes buys nothing.
    tap(buy);
    tap(left);
    // Yes acts on the robot now on show. Had it still meant robot 1, the coins would have dropped
    // from 600 to 100.
    tap(yes);
    EXPECT_EQ(saved(MyPlayerPrefs::coins), 600);
    EXPECT_FALSE(active("RobotSelection/PurchaseSuccessfulDialog"));
    EXPECT_TRUE(owned());
}

TEST_F(RobotSelectionTest, AWatchedVideoPaysAHundredCoins) {
    save(MyPlayerPrefs::coins, 40);
    openRobotSelection(0);
    // Created by hand so that the test can raise the reward event itself, and before the tap so
    // that the plugin is there when the video is asked for.
    AdsPlugin& ads = *sw::GameObject::create("AdsPlugin")->addComponent<AdsPlugin>();
    tap("RobotSelection/CoinBar/WatchVideoButton");
    EXPECT_EQ(clicks(), 2) << "the card's click and the video button's";
    EXPECT_EQ(saved(MyPlayerPrefs::coins), 40) << "nothing before the video pays out";

    ads.onCompleteRewardedVideo.raise();
    ads.onCompleteRewardedVideo.raise(); // another offer's reward pays this screen nothing
    // One payout from two events: 40 + 100 = 140, where a handler still attached after the first
    // would have made it 240.
    EXPECT_EQ(saved(MyPlayerPrefs::coins), 140);
    // Called directly, the method pays another 100 with no video asked for, and without a click
    // sound.
    screen().AddCoinsForWatchVideo();
    EXPECT_EQ(saved(MyPlayerPrefs::coins), 240);
    EXPECT_EQ(coinsText(), "240");
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(sw::Log::contains("Adding Coins"));
}

TEST_F(RobotSelectionTest, AVideoPaidAtTheTopOfTheCoinRangeKeepsTheTop) {
    // The reward of 100 would pass the 32-bit maximum by 60, so the sum has to stop at the maximum
    // instead of wrapping to a negative number.
    save(MyPlayerPrefs::coins, std::numeric_limits<int32_t>::max() - 40);
    openRobotSelection(0);
    screen().AddCoinsForWatchVideo();
    EXPECT_EQ(saved(MyPlayerPrefs::coins), std::numeric_limits<int32_t>::max());
}

TEST_F(RobotSelectionTest, SelectStartsTheChosenLevelWithTheChosenRobot) {
    // Level 7 has to be unlocked for its card to take the tap, and robot 2 owned for the select
    // button to be shown.
    save(MyPlayerPrefs::LevelsUnlocked, 7);
    save(MyPlayerPrefs::robot2, 1);
    openRobotSelection(7);
    browseTo(2);
    // Makes sure the music is running first, so that the pause checked after the tap is the tap's
    // doing.
    ASSERT_TRUE(sound("SelectionMusic").isPlaying());
    tap(select);
    EXPECT_TRUE(sound("SelectionMusic").isPaused());
    EXPECT_EQ(GameConstants::currentRobot, 2);
    EXPECT_TRUE(GameConstants::PlayLevel);
    // The tap leaves its choice in static fields, and the scene comes back during this frame. The
    // fields outlive the load and tell the new scene what to start.
    runFrames(1);
    EXPECT_TRUE(active("HUD")) << "the scene came back in game mode";
    EXPECT_TRUE(active("LevelHandler"));
    EXPECT_FALSE(active("MainMenu"));
    EXPECT_FALSE(active("RobotSelection"));
    EXPECT_EQ(GameConstants::currentLevel, 7);
    EXPECT_EQ(GameConstants::currentRobot, 2);
    EXPECT_FALSE(GameConstants::PlayLevel) << "consumed by the screen flow";
}

// The robot on show turns with a drag on the touch axis, against it, and keeps its yaw when let go.
TEST_F(RobotSelectionTest, TheRobotOnShowTurnsWithADrag) {
    openRobotSelection(0);
    sw::Transform& showcase = object("RobotSelection/Showcase").transform();
    runtime.input().setAxis("Horizontal_Touch", 1.0f);
    runFrames(60);
    runtime.input().setAxis("Horizontal_Touch", 0.0f);
    // Frames with the axis at rest would show any drift after the drag. Forty degrees the negative
    // way from yaw 0 read as 360 - 40 = 320.
    runFrames(30);
    EXPECT_NEAR(showcase.eulerAngles().y, 320.0f, 1.0f) << "40 degrees the negative way in a second";
}

} // namespace
} // namespace steelwing::testing
