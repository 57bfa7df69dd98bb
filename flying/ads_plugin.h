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
    void listenTo(kits::RewardedVideoAd& video);

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const kits::Reward& reward);
    void HandleRewardBasedVideoLeftApplication();
};

} // namespace steelwing
