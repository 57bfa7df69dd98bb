/*
 * Plays a rewarded video through its whole life in a simulated run and checks which reports reach
 * the game, and in what order. The ad object exists only between AdNetwork::initialize and the end
 * of the run, so the tests fetch it through started(), which also hooks up the report list.
 * Loading and watching take real seconds, so time is moved by runRealSeconds rather than by game
 * time. The last tests cover the consent switches and the permission request, which need no video.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "kit_test_support.h"
#include "kits/ad_network/ad_network.h"
#include "kits/ad_network/ad_request.h"
#include "kits/ad_network/rewarded_video_ad.h"
#include "kits/ad_network/runtime_permissions.h"

namespace kits::testing {
namespace {

class AdNetworkTest : public KitTest {
protected:
    // Records every report of the rewarded-video object, in order.
    void listen(RewardedVideoAd& video) {
        video.OnLoaded.add([this] { reports.push_back("loaded"); });
        video.OnFailedToLoad.add([this](const std::string& why) { reports.push_back("failed: " + why); });
        video.OnOpened.add([this] { reports.push_back("opened"); });
        video.OnStarted.add([this] { reports.push_back("started"); });
        video.OnRewarded.add([this](const Reward& r) {
            // The amount is cut to a whole number to keep the text simple: 5 of type fuel becomes
            // "rewarded 5 fuel".
            reports.push_back("rewarded " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
        });
        video.OnClosed.add([this] { reports.push_back("closed"); });
        video.OnLeftApplication.add([this] { reports.push_back("left"); });
    }
    // Initialises first because Instance() is null until then. Call it once per test: a second
    // call would add the listeners again and double every report.
    RewardedVideoAd& started() {
        AdNetwork::initialize("test-app");
        RewardedVideoAd* video = RewardedVideoAd::Instance();
        EXPECT_NE(video, nullptr);
        listen(*video);
        return *video;
    }
    void runRealSeconds(float seconds) {
        // Measured on the real clock, so it still ends when the time scale is 0. The small margin
        // keeps rounding in the summed frame times from costing one frame too many.
        const double end = runtime.realClock() + static_cast<double>(seconds);
        while (runtime.realClock() < end - 1e-6) runtime.runFrame();
    }
    static AdRequest gameRequest() {
        AdRequest r;
        r.addKeyword("game").addExtra("npa", "1");
        return r;
    }

    std::vector<std::string> reports;
};

TEST_F(AdNetworkTest, TheRewardedVideoObjectComesWithInitialisationAndGoesWithTheRun) {
    EXPECT_EQ(RewardedVideoAd::Instance(), nullptr);
    EXPECT_FALSE(AdNetwork::isInitialized());
    AdNetwork::initialize("test-app");
    EXPECT_EQ(AdNetwork::applicationId(), "test-app");
    RewardedVideoAd* video = RewardedVideoAd::Instance();
    ASSERT_NE(video, nullptr);
    // A second initialisation changes the application id but keeps the same video object, so
    // pointers and listeners taken earlier stay good.
    AdNetwork::initialize("other-app");
    EXPECT_EQ(RewardedVideoAd::Instance(), video);
    EXPECT_EQ(AdNetwork::applicationId(), "other-app");

    // Kept across scene loads, gone with the run.
    runtime.scenes().activeScene().unload();
    EXPECT_EQ(RewardedVideoAd::Instance(), video);
    runtime.scenes().unloadAll();
    EXPECT_EQ(RewardedVideoAd::Instance(), nullptr);
    EXPECT_FALSE(AdNetwork::isInitialized());
}

TEST_F(AdNetworkTest, AVideoLoadsInRealTimeThenPlaysOpensStartsRewardsAndCloses) {
    RewardedVideoAd& video = started();
    video.rewardAmount = 5;
    video.rewardType = "fuel";
    sw::Time::setTimeScale(0.0f); // a paused game still loads and plays
    video.loadAd(gameRequest(), "slot");
    // Stops 0.05 s short of the load time to show nothing is reported early; the next 0.05 s
    // completes it.
    runRealSeconds(video.loadSeconds - 0.05f);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(video.isLoading());
    runRealSeconds(0.05f);
    EXPECT_EQ(reports, std::vector<std::string>{"loaded"});
    ASSERT_TRUE(video.isLoaded());

    video.show();
    EXPECT_EQ(reports, (std::vector<std::string>{"loaded", "opened", "started"}));
    video.clickThrough();
    // The reward is reported before the close, and closing uses the video up: isLoaded() is false
    // again until another load.
    runRealSeconds(video.watchSeconds);
    EXPECT_EQ(reports, (std::vector<std::string>{"loaded", "opened", "started", "left", "rewarded 5 fuel", "closed"}));
    EXPECT_FALSE(video.isLoaded());
    EXPECT_EQ(video.shownCount(), 1);
}

TEST_F(AdNetworkTest, ShowingWithoutALoadedVideoOrClickingThroughWithoutOneDoesNothing) {
    RewardedVideoAd& video = started();
    video.show();
    video.clickThrough();
    video.loadAd(gameRequest(), "slot");
    video.show(); // still on its way
    // Long enough for the load to arrive. The earlier show() is not remembered, so the video does
    // not open by itself when it does.
    runRealSeconds(3.0f);
    EXPECT_EQ(reports, std::vector<std::string>{"loaded"});
    EXPECT_EQ(video.shownCount(), 0);
    EXPECT_TRUE(sw::Log::contains("no rewarded video is loaded"));
}

TEST_F(AdNetworkTest, WithoutFillARequestFails) {
    RewardedVideoAd& video = started();
    video.fill = false;
    video.loadAd(gameRequest(), "slot");
    runRealSeconds(video.loadSeconds);
    EXPECT_EQ(reports, std::vector<std::string>{std::string("failed: ") + RewardedVideoAd::noFillMessage});
    EXPECT_FALSE(video.isLoaded());
}

TEST_F(AdNetworkTest, EveryRequestIsKeptAndOnlyTheFirstOfAFewStartsALoad) {
    RewardedVideoAd& video = started();
    video.loadAd(gameRequest(), "slot");
    runRealSeconds(0.5f);
    video.loadAd(AdRequest{}, "other"); // joins the load on its way: no later answer
    // With the 0.5 s already run this adds up to one load time from the first request, so the
    // second request has not put the answer off.
    runRealSeconds(video.loadSeconds - 0.5f);
    EXPECT_EQ(reports, std::vector<std::string>{"loaded"});
    video.loadAd(gameRequest(), "slot"); // one is loaded
    video.show();
    video.loadAd(gameRequest(), "slot"); // refused while it plays
    // Time for the video to end and for another load to finish after it, so a load wrongly started
    // by either of the last two requests would show up here.
    runRealSeconds(video.watchSeconds + video.loadSeconds);
    EXPECT_FALSE(video.isLoaded());

    // All four calls are listed, including those that started no load, each with its own unit id
    // and keywords.
    ASSERT_EQ(video.requests().size(), 4u);
    EXPECT_EQ(video.requests()[0].adUnitId, "slot");
    EXPECT_TRUE(video.requests()[0].request.hasKeyword("game"));
    EXPECT_EQ(video.requests()[0].request.extra("npa"), "1");
    EXPECT_EQ(video.requests()[1].adUnitId, "other");
    EXPECT_FALSE(video.requests()[1].request.hasKeyword("game"));
    EXPECT_EQ(video.requests()[1].request.extra("npa"), "");
}

TEST_F(AdNetworkTest, ThePartnersConsentSwitchesKeepWhatTheyWereGiven) {
    EXPECT_FALSE(AdNetwork::dataCollectionRestricted());
    EXPECT_FALSE(AdNetwork::partnerConsent());
    AdNetwork::setDataCollectionRestricted(true);
    AdNetwork::setPartnerConsent(true);
    EXPECT_TRUE(AdNetwork::dataCollectionRestricted());
    EXPECT_TRUE(AdNetwork::partnerConsent());
    EXPECT_FALSE(AdNetwork::isInitialized()); // setting them does not start the SDK
}

TEST(RuntimePermissionsTest, ARequestGrantsAllItsPermissionsOrNoneByThePlayersAnswer) {
    for (bool grant : {true, false}) {
        SCOPED_TRACE(grant);
        // The permission state is static and outlives a pass of the loop and the test itself,
        // hence the reset here and again after the loop.
        RuntimePermissions::resetForTests();
        RuntimePermissions::setAnswer(grant);
        const std::string write(RuntimePermissions::externalStorageWrite);
        const std::string read(RuntimePermissions::externalStorageRead);
        EXPECT_FALSE(RuntimePermissions::isGranted(write));
        std::vector<bool> answers;
        RuntimePermissions::request({write, read}, [&](bool granted) { answers.push_back(granted); });
        // No frame runs in between, so the callback has been called before request() returns, once
        // for both permissions together.
        EXPECT_EQ(answers, std::vector<bool>{grant});
        EXPECT_EQ(RuntimePermissions::isGranted(write), grant);
        EXPECT_EQ(RuntimePermissions::isGranted(read), grant);
        EXPECT_EQ(RuntimePermissions::requestCount(), 1);
    }
    RuntimePermissions::resetForTests();
}

} // namespace
} // namespace kits::testing
