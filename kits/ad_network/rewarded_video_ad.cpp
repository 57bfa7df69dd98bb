#include "kits/ad_network/rewarded_video_ad.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "kits/ad_network/ad_network.h"

namespace kits {

SW_REGISTER_COMPONENT(RewardedVideoAd)

namespace {
// Frames add up their real durations in floating point; this keeps "1 s after" from slipping a
// frame.
constexpr double clockTolerance = 1e-6;
} // namespace

RewardedVideoAd* RewardedVideoAd::Instance() {
    AdNetwork* network = AdNetwork::find();
    return network && network->initialized ? network->gameObject().getComponent<RewardedVideoAd>() : nullptr;
}

double RewardedVideoAd::realNow() { return sw::Runtime::current().realClock(); }

bool RewardedVideoAd::due() const { return realNow() + clockTolerance >= dueAt_; }

void RewardedVideoAd::loadAd(const AdRequest& request, const std::string& adUnitId) {
    requests_.push_back({adUnitId, request});
    if (state_ == State::showing) {
        sw::Log::info("ad network: a video is showing; the request for '" + adUnitId + "' is refused");
        return;
    }
    if (state_ != State::empty) return; // a video is on its way or ready already
    state_ = State::loading;
    dueAt_ = realNow() + static_cast<double>(loadSeconds);
}

void RewardedVideoAd::show() {
    if (state_ != State::loaded) {
        sw::Log::info("ad network: no rewarded video is loaded");
        return;
    }
    state_ = State::showing;
    ++shown_;
    dueAt_ = realNow() + static_cast<double>(watchSeconds);
    OnOpened.raise();
    OnStarted.raise();
}

void RewardedVideoAd::clickThrough() {
    if (state_ == State::showing) OnLeftApplication.raise();
}

void RewardedVideoAd::onFrame() {
    if (state_ == State::loading && due()) answerRequest();
    else if (state_ == State::showing && due()) finishVideo();
}

// The state moves before each report, so a handler may at once show the video or ask again.
void RewardedVideoAd::answerRequest() {
    if (fill) {
        state_ = State::loaded;
        OnLoaded.raise();
    } else {
        state_ = State::empty;
        OnFailedToLoad.raise(noFillMessage);
    }
}

void RewardedVideoAd::finishVideo() {
    state_ = State::empty;
    OnRewarded.raise(Reward{rewardAmount, rewardType});
    OnClosed.raise();
}

} // namespace kits
