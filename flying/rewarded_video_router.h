#pragma once
// Brings the robot mode's video offers to the ad service: the level selection's "watch to play",
// the robot selection's coins and the level end's skip-level. Only the screen that asked is paid,
// once, when its video pays out; a newer request replaces one still waiting. It sits next to the
// service, so it stays across scene loads with it; a screen gone by the time of the reward is
// simply not paid.
#include <functional>

#include "engine/component.h"
#include "engine/handle.h"

namespace steelwing {

class AdsPlugin;
class LevelEndHandler;
class LevelSelectionScript;
class RobotSelectionHandler;

class RewardedVideoRouter : public sw::Component {
public:
    void onEnabled() override;
    void onDisabled() override;

    SW_COMPONENT(RewardedVideoRouter)

private:
    void levelVideoRequested(LevelSelectionScript* requester);
    void coinsVideoRequested(RobotSelectionHandler* requester);
    void unlockVideoRequested(LevelEndHandler* requester);
    void videoRewarded();
    void watch(std::function<void()> payout);

    sw::Handle<AdsPlugin> service_;
    std::function<void()> payout_; // for the screen whose video is on its way
};

} // namespace steelwing
