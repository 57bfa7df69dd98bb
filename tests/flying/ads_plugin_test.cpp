// The ad service over the ad network's stand-in: initialisation with the player's consent, the
// requests it sends, loading and showing rewarded videos, and the reward reaching subscribers.
#include <gtest/gtest.h>

#include <string>

#include "ads_fixture.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "flying/ads_plugin.h"
#include "flying/mediation_settings.h"
#include "kits/ad_network/ad_network.h"
#include "kits/ad_network/rewarded_video_ad.h"
#include "kits/ad_network/runtime_permissions.h"
#include "tests/support/event_listener.h"

namespace steelwing::testing {
namespace {

using kits::AdNetwork;
using kits::RewardedVideoAd;
using kits::RuntimePermissions;

// Puts one plugin into the fixture's runtime and counts the rewards it announces. Tests call
// initiliazePlugin first, then loadVideo and watchVideo in that order.
class AdsPluginTest : public AdsTest {
protected:
    // The base class is built first, so its runtime already exists when this object is created in
    // it.
    AdsPluginTest() : plugin(*sw::GameObject::create("AdsPlugin")->addComponent<AdsPlugin>()) {}

    // Usable only after initiliazePlugin, since the plugin holds no video before that.
    RewardedVideoAd& video() {
        RewardedVideoAd* v = plugin.rewardBasedVideo.get();
        EXPECT_NE(v, nullptr);
        return *v;
    }
    // Asks for a video and waits until the network has answered.
    void loadVideo() {
        plugin.requestRewardedVideo(MediationSettings::rewardedAdUnitId);
        // Waits for the video's own load time on the real clock, so the helper also works while
        // game time stands still.
        runRealSeconds(video().loadSeconds);
    }
    // Shows the loaded video and waits until it has ended.
    void watchVideo() {
        plugin.showRewardedVideo();
        runRealSeconds(video().watchSeconds);
    }

    AdsPlugin& plugin;
    // Declared ahead of the listener whose callback increments it, so it is alive for as long as
    // the listener is.
    int rewards = 0;
    sw::testing::Listener<AdsPlugin::RewardedVideoCompleted> rewardListener{plugin.onCompleteRewardedVideo,
                                                                            [this] { ++rewards; }};
};

TEST_F(AdsPluginTest, NothingLoadsOrShowsBeforeInitialisation) {
    EXPECT_EQ(AdsPlugin::Instance(), &plugin);
    plugin.requestRewardedVideo(MediationSettings::rewardedAdUnitId);
    plugin.showRewardedVideo();
    // Gives a load started by mistake time to finish and show up in the checks below.
    runRealSeconds(3.0f);
    EXPECT_FALSE(plugin.rewardBasedVideo);
    EXPECT_EQ(AdNetwork::find(), nullptr);
    EXPECT_EQ(logCount("Rewarded video loaded"), 0);
    EXPECT_EQ(logCount("Reward based video ad is not ready yet"), 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsPluginTest, InitialisingStartsTheNetworkAndPassesTheConsentToThePartners) {
    // Both passes use the same plugin, so the second also shows that a later answer replaces the
    // earlier consent.
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        plugin.initiliazePlugin(consent);
        EXPECT_EQ(MediationSettings::userConsent, consent);
        EXPECT_TRUE(AdNetwork::isInitialized());
        EXPECT_EQ(AdNetwork::applicationId(), MediationSettings::applicationId);
        EXPECT_EQ(plugin.rewardBasedVideo.get(), RewardedVideoAd::Instance());
        // The two flags run opposite ways: consent given means partners are told yes and data
        // collection is not restricted.
        EXPECT_EQ(AdNetwork::dataCollectionRestricted(), !consent);
        EXPECT_EQ(AdNetwork::partnerConsent(), consent);
        EXPECT_TRUE(sw::Log::contains(std::string("initiliazePlugin with consent: ") + (consent ? "true" : "false")));
    }
}

TEST_F(AdsPluginTest, AsksForStorageAccessOnlyWhileItIsNotGranted) {
    struct Case {
        bool playerGrants;
        const char* logged;
        // Counts both starts together. A granted permission is not asked for again, so the count
        // stays at 1; a denied one is asked for at the next start, which makes 2.
        int requestsAfterSecondStart;
    };
    for (const Case& c : {Case{true, "permissions granted", 1}, Case{false, "permissions denied", 2}}) {
        SCOPED_TRACE(c.logged);
        // The fixture resets the log and the permissions once per test, so each case has to do it
        // again to count from zero.
        sw::Log::clear();
        RuntimePermissions::resetForTests();
        RuntimePermissions::setAnswer(c.playerGrants);
        plugin.initiliazePlugin(true);
        EXPECT_EQ(RuntimePermissions::requestCount(), 1);
        EXPECT_TRUE(sw::Log::contains(c.logged));
        EXPECT_EQ(RuntimePermissions::isGranted(RuntimePermissions::externalStorageRead), c.playerGrants);
        plugin.initiliazePlugin(true);
        EXPECT_EQ(RuntimePermissions::requestCount(), c.requestsAfterSecondStart);
    }
}

TEST_F(AdsPluginTest, EveryRequestCarriesTheGameKeywordAndAsksForNonPersonalisedAdsWithoutConsent) {
    for (bool consent : {false, true}) {
        SCOPED_TRACE(consent);
        plugin.initiliazePlugin(consent);
        loadVideo();
        // Uses the video up. A loaded one would serve the next pass's request without a new one
        // being sent, and back() would still show the old consent.
        watchVideo();
        const RewardedVideoAd::LoadRequest& last = video().requests().back();
        EXPECT_EQ(last.adUnitId, MediationSettings::rewardedAdUnitId);
        EXPECT_TRUE(last.request.hasKeyword("game"));
        EXPECT_EQ(last.request.extra("npa"), consent ? "0" : "1");
    }
}

// As the refuel offer does: ask for a video and show it at once. The first press finds nothing
// loaded; the one after the video has loaded plays it and pays.
TEST_F(AdsPluginTest, ShowingBeforeAVideoHasLoadedPaysNothingAndTheRequestStillLoadsOne) {
    plugin.initiliazePlugin(true);
    plugin.requestRewardedVideo(MediationSettings::rewardedAdUnitId);
    plugin.showRewardedVideo();
    EXPECT_TRUE(sw::Log::contains("Rewarded video loaded: false"));
    EXPECT_TRUE(sw::Log::contains("Reward based video ad is not ready yet"));
    // Stops 0.1 s short of the load time to show that the video is not ready early; the next wait
    // covers the rest.
    runRealSeconds(video().loadSeconds - 0.1f);
    EXPECT_FALSE(video().isLoaded());
    runRealSeconds(0.1f);
    EXPECT_TRUE(video().isLoaded());
    EXPECT_TRUE(sw::Log::contains("HandleRewardBasedVideoLoaded event received"));
    EXPECT_EQ(rewards, 0);

    plugin.requestRewardedVideo(MediationSettings::rewardedAdUnitId);
    EXPECT_TRUE(sw::Log::contains("Rewarded video loaded: true"));
    EXPECT_EQ(video().requests().size(), 1u); // the loaded video serves
    watchVideo();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(sw::Log::contains("HandleRewardBasedVideoRewarded event received for 1 Reward"));
    for (const char* report : {"Opened", "Started", "Closed"})
        EXPECT_TRUE(sw::Log::contains(std::string("HandleRewardBasedVideo") + report + " event received")) << report;

    // The video is used up.
    plugin.showRewardedVideo();
    runRealSeconds(2.0f);
    // One line comes from the first press, before the load, and one from this press, after the
    // video was used up.
    EXPECT_EQ(logCount("Reward based video ad is not ready yet"), 2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsPluginTest, VideosLoadAndPayWhileTheGameIsPaused) {
    plugin.initiliazePlugin(false);
    // Stops game time while the real clock runs on, so loading and watching must be timed by the
    // real clock to finish here.
    sw::Time::setTimeScale(0.0f);
    runFrames(1);
    loadVideo();
    EXPECT_TRUE(video().isLoaded());
    watchVideo();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(runtime.timeScale(), 0.0f);
}

TEST_F(AdsPluginTest, ARewardWithNoSubscriberIsLoggedAndLost) {
    plugin.initiliazePlugin(true);
    // Removes the fixture's own listener too, so nobody hears the first reward.
    plugin.onCompleteRewardedVideo.clear();
    loadVideo();
    watchVideo();
    EXPECT_EQ(logCount("HandleRewardBasedVideoRewarded event received for"), 1);

    int later = 0;
    sw::testing::Listener<AdsPlugin::RewardedVideoCompleted> lateListener{plugin.onCompleteRewardedVideo,
                                                                          [&] { ++later; }};
    // A reward kept back for a later subscriber would have time to arrive here. The count stays 0
    // until a new video is watched.
    runRealSeconds(3.0f);
    EXPECT_EQ(later, 0);
    loadVideo();
    watchVideo();
    EXPECT_EQ(later, 1);
}

TEST_F(AdsPluginTest, InitialisingAgainStillPaysEachRewardOnce) {
    plugin.initiliazePlugin(false);
    plugin.initiliazePlugin(true);
    loadVideo();
    watchVideo();
    // If the second start subscribed the plugin to the video's events again, one video would pay
    // twice and log two lines.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(logCount("HandleRewardBasedVideoRewarded event received for"), 1);
}

TEST_F(AdsPluginTest, AFailedLoadIsLoggedAndTheNextRequestTriesAgain) {
    plugin.initiliazePlugin(true);
    // Makes the network answer with "No fill" instead of a video. The failure must not block the
    // plugin, so the same request succeeds once fill is back.
    video().fill = false;
    loadVideo();
    EXPECT_TRUE(sw::Log::contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_FALSE(video().isLoaded());
    video().fill = true;
    loadVideo();
    EXPECT_TRUE(video().isLoaded());
}

// Uses its own runtime instead of the fixture, which would have created an active plugin already.
TEST(AdsPluginInstance, IsEmptyWhenNoPluginIsLoaded) {
    sw::Log::setEcho(false);
    sw::Runtime runtime;
    EXPECT_EQ(AdsPlugin::Instance(), nullptr);
    sw::GameObject* holder = sw::GameObject::create("Ads");
    // Deactivated before the component is added, so the plugin never comes up and does not become
    // the instance.
    holder->setActive(false);
    holder->addComponent<AdsPlugin>();
    EXPECT_EQ(AdsPlugin::Instance(), nullptr); // not brought up, so not the service
}

} // namespace
} // namespace steelwing::testing
