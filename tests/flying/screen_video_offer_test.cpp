// The robot mode's video offers through the ad service: only the screen that asked is paid, once.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/game_object.h"
#include "engine/save_store.h"
#include "flying/ads_plugin.h"
#include "kits/ad_network/rewarded_video_ad.h"
#include "menus/robot_selection_handler.h"
#include "robot/level_end_handler.h"
#include "state/my_player_prefs.h"

namespace steelwing::testing {
namespace {

class ScreenVideoOfferTest : public AdsTest {
protected:
    ScreenVideoOfferTest() {
        sw::GameObject* service = sw::GameObject::create("AdsPlugin");
        plugin = service->addComponent<AdsPlugin>();
        plugin->initiliazePlugin(true);
        // The screens are only asked to pay; they need not be up for it.
        sw::GameObject* screens = sw::GameObject::create("Screens");
        screens->setActive(false);
        robotSelection = screens->addComponent<RobotSelectionHandler>();
        levelEnd = screens->addComponent<LevelEndHandler>();
    }
    int coins() { return runtime.saves().getInt(MyPlayerPrefs::coins, 0); }

    AdsPlugin* plugin = nullptr;
    RobotSelectionHandler* robotSelection = nullptr;
    LevelEndHandler* levelEnd = nullptr;
};

TEST_F(ScreenVideoOfferTest, TheCoinsOfferPaysItsScreenOnceWhenTheVideoPaysOut) {
    robotSelection->watchVideoToGetCoins();
    EXPECT_EQ(coins(), 0) << "nothing is loaded yet";
    runRealSeconds(kits::RewardedVideoAd::Instance()->loadSeconds);
    robotSelection->watchVideoToGetCoins();
    EXPECT_EQ(coins(), 0) << "paid when the video has been watched, not when it starts";
    runRealSeconds(kits::RewardedVideoAd::Instance()->watchSeconds + 0.1f);
    EXPECT_EQ(coins(), RobotSelectionHandler::videoCoins);

    plugin->onCompleteRewardedVideo.raise(); // another offer's reward
    EXPECT_EQ(coins(), RobotSelectionHandler::videoCoins);
}

TEST_F(ScreenVideoOfferTest, ANewerRequestTakesTheRewardAndAScreenGoneIsNotPaid) {
    robotSelection->watchVideoToGetCoins();
    AdsPlugin::watchRewardedVideo(*levelEnd, &LevelEndHandler::VideoCompleted); // the level end asks next
    plugin->onCompleteRewardedVideo.raise();
    EXPECT_EQ(coins(), 0) << "the level end's request replaced the coins offer";

    robotSelection->watchVideoToGetCoins();
    sw::GameObject::destroy(&robotSelection->gameObject(), 0.0f);
    runFrames(1);
    plugin->onCompleteRewardedVideo.raise(); // nothing left to pay, and nothing breaks
}

} // namespace
} // namespace steelwing::testing
