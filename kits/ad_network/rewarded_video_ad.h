#pragma once
// The ad network's rewarded-video object: one per run, made by AdNetwork::initialize.
//
// loadAd(request, adUnitId) asks for a video; the answer comes `loadSeconds` of real time later
// (the unscaled clock, so a paused game still loads): OnLoaded, or OnFailedToLoad("No fill")
// when `fill` is off. A request made while one is on its way or a video is loaded is kept on
// record and changes nothing; one made while a video is showing is refused. show() plays a loaded
// video: OnOpened and OnStarted at once, then, `watchSeconds` of real time later, OnRewarded
// with `rewardAmount` and `rewardType` and OnClosed; the video is used up. clickThrough() is the
// player tapping through to the advertiser during a video: OnLeftApplication.
//
// Every request is kept (ad unit, keywords, extras) so tests can check what the game asked for.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "kits/ad_network/ad_request.h"

namespace kits {

struct Reward {
    double amount = 0.0;
    std::string type;
};

class RewardedVideoAd : public sw::Component {
public:
    using Loaded = void();
    using FailedToLoad = void(const std::string& message);
    using Opened = void();
    using Started = void();
    using Closed = void();
    using Rewarded = void(const Reward& reward);
    using LeftApplication = void();

    sw::Event<Loaded> OnLoaded;
    sw::Event<FailedToLoad> OnFailedToLoad;
    sw::Event<Opened> OnOpened;
    sw::Event<Started> OnStarted;
    sw::Event<Closed> OnClosed;
    sw::Event<Rewarded> OnRewarded;
    sw::Event<LeftApplication> OnLeftApplication;

    static constexpr const char* noFillMessage = "No fill";

    // The run's rewarded-video object, or nullptr before the SDK is initialised.
    static RewardedVideoAd* Instance();

    // Headless behaviour.
    float loadSeconds = 1.0f;
    bool fill = true;
    float watchSeconds = 1.0f;
    double rewardAmount = 1.0;
    std::string rewardType = "Reward";

    struct LoadRequest {
        std::string adUnitId;
        AdRequest request;
    };

    void loadAd(const AdRequest& request, const std::string& adUnitId);
    bool isLoaded() const { return state_ == State::loaded; }
    bool isLoading() const { return state_ == State::loading; }
    bool isShowing() const { return state_ == State::showing; }
    // Plays the loaded video; without one it logs a line and does nothing.
    void show();
    void clickThrough();

    const std::vector<LoadRequest>& requests() const { return requests_; }
    int shownCount() const { return shown_; }

    void onFrame() override;

    SW_COMPONENT(RewardedVideoAd, SW_FIELD(loadSeconds), SW_FIELD(fill), SW_FIELD(watchSeconds),
                 SW_FIELD(rewardType), SW_OP(show), SW_OP(clickThrough))

private:
    enum class State { empty, loading, loaded, showing };

    static double realNow();
    bool due() const;
    void answerRequest();
    void finishVideo();

    State state_ = State::empty;
    double dueAt_ = 0.0; // real clock at which the request is answered or the video ends
    std::vector<LoadRequest> requests_;
    int shown_ = 0;
};

} // namespace kits
