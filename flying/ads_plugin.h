#pragma once
// The game's one ad service: rewarded videos that the player chooses to watch. The first
// AdsPlugin to come up is the service and is kept across scene loads; any later copy (each scene
// may carry one) removes its own object.
//
// Nothing is shown or loaded before initiliazePlugin(consent), which the consent step calls once
// the player has answered. A video is then asked for with requestRewardedVideo and played with
// showRewardedVideo; when it pays out, every subscriber of onCompleteRewardedVideo is called.
// Every request carries the keyword "game" and the extra "npa": "1" (non-personalised) unless
// the player consented.
//
// A screen that offers a video of its own (the robot mode's level selection, robot selection and
// level end) asks with watchRewardedVideo and names what to pay; only the screen that asked last
// is paid, once, and a screen gone by then is not.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "kits/ad_network/rewarded_video_ad.h"

namespace steelwing {

class AdsPlugin : public sw::Component {
public:
    using RewardedVideoCompleted = void();

    // The service. If none is known yet, the first AdsPlugin among the loaded objects becomes it.
    static AdsPlugin* Instance();

    // The ad network's rewarded-video object; empty until initialised.
    sw::Handle<kits::RewardedVideoAd> rewardBasedVideo;
    // Called when a video pays its reward. A reward with no subscriber is logged and lost.
    sw::Event<RewardedVideoCompleted> onCompleteRewardedVideo;

    // Asks the service for a video of the rewarded slot, whose reward goes to the subscribers of
    // onCompleteRewardedVideo. As with every offer of the game, the first ask starts loading a
    // video and a later one, once it has loaded, plays it. Without an ad service in the run it
    // logs a line naming `asker` and does nothing.
    static void offerRewardedVideo(const std::string& asker);
    // The same on behalf of one screen: `payout` runs once, when the video pays its reward; a newer
    // request takes the place of one still waiting.
    static void watchRewardedVideo(std::function<void()> payout);
    // The same, calling `pay` on `screen` if it is still there when the reward comes.
    template <class Screen>
    static void watchRewardedVideo(Screen& screen, void (Screen::*pay)()) {
        watchRewardedVideo([requester = sw::Handle<Screen>(&screen), pay] {
            if (Screen* s = requester.get()) (s->*pay)();
        });
    }

    void initiliazePlugin(bool consent);
    // Starts loading a video for `adUnitId` unless one is loaded already.
    void requestRewardedVideo(const std::string& adUnitId);
    void showRewardedVideo();

    void onCreated() override;

    SW_COMPONENT(AdsPlugin, SW_OP(initiliazePlugin), SW_OP(requestRewardedVideo), SW_OP(showRewardedVideo))

private:
    static inline sw::Handle<AdsPlugin> instance_;

    static void askForStoragePermission();
    static kits::AdRequest buildRequest();
    static void passConsentToPartners(bool consent);
    void keepAcrossLoads();
    void payWaitingScreen();
    void listenTo(kits::RewardedVideoAd& video);

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const kits::Reward& reward);
    void HandleRewardBasedVideoLeftApplication();

    std::function<void()> waitingPayout_; // for the screen whose video is on its way
};

} // namespace steelwing
