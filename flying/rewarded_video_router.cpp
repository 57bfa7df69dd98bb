/*
 * Joins the video requests of three screens to one ad service and brings the reward back. A
 * request becomes a closure kept in payout_, and the service's completion event takes it out and
 * runs it. All three screens share that one slot, so only the closure knows who asked.
 */
#include "flying/rewarded_video_router.h"

#include <utility>

#include "engine/log.h"
#include "flying/ads_plugin.h"
#include "flying/mediation_settings.h"
#include "menus/level_selection_script.h"
#include "menus/robot_selection_handler.h"
#include "robot/level_end_handler.h"

namespace steelwing {

SW_REGISTER_COMPONENT(RewardedVideoRouter)

namespace {

// Calls `pay` on the requester if it is still there when the reward comes.
template <class Screen>
std::function<void()> payoutFor(Screen* requester, void (Screen::*pay)()) {
    // Captures a handle, not the raw pointer, since the screen may be destroyed before the reward
    // comes.
    return [screen = sw::Handle<Screen>(requester), pay] {
        if (Screen* s = screen.get()) (s->*pay)();
    };
}

} // namespace

void RewardedVideoRouter::onEnabled() {
    LevelSelectionScript::OnLevelVideoRequested.add(this, &RewardedVideoRouter::levelVideoRequested);
    RobotSelectionHandler::OnCoinsVideoRequested.add(this, &RewardedVideoRouter::coinsVideoRequested);
    LevelEndHandler::OnUnlockVideoRequested.add(this, &RewardedVideoRouter::unlockVideoRequested);
    // Kept from here on, so onDisabled unsubscribes from the same object; the service is not
    // looked up again until the next enabling.
    service_ = AdsPlugin::Instance();
    if (AdsPlugin* service = service_.get())
        service->onCompleteRewardedVideo.add(this, &RewardedVideoRouter::videoRewarded);
}

void RewardedVideoRouter::onDisabled() {
    LevelSelectionScript::OnLevelVideoRequested.remove(this, &RewardedVideoRouter::levelVideoRequested);
    RobotSelectionHandler::OnCoinsVideoRequested.remove(this, &RewardedVideoRouter::coinsVideoRequested);
    LevelEndHandler::OnUnlockVideoRequested.remove(this, &RewardedVideoRouter::unlockVideoRequested);
    if (AdsPlugin* service = service_.get())
        service->onCompleteRewardedVideo.remove(this, &RewardedVideoRouter::videoRewarded);
    // Drops a waiting request, so a reward after enabling again cannot pay for it.
    payout_ = nullptr;
}

void RewardedVideoRouter::levelVideoRequested(LevelSelectionScript* requester) {
    watch(payoutFor(requester, &LevelSelectionScript::startWatchVideoLevel));
}

void RewardedVideoRouter::coinsVideoRequested(RobotSelectionHandler* requester) {
    watch(payoutFor(requester, &RobotSelectionHandler::AddCoinsForWatchVideo));
}

void RewardedVideoRouter::unlockVideoRequested(LevelEndHandler* requester) {
    watch(payoutFor(requester, &LevelEndHandler::VideoCompleted));
}

// As with every offer of the game, the first press starts loading a video and a later press, once
// it has loaded, plays it.
void RewardedVideoRouter::watch(std::function<void()> payout) {
    AdsPlugin* service = service_.get();
    if (!service) {
        sw::Log::info("No ad service in this run: no rewarded video");
        return;
    }
    // Stored before the service is called, so a reward raised during those calls would already
    // find it.
    payout_ = std::move(payout);
    service->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
    service->showRewardedVideo();
}

void RewardedVideoRouter::videoRewarded() {
    // Emptied before the call, so a second reward event pays nothing and a payout that asks for
    // another video keeps its new request.
    std::function<void()> pay = std::exchange(payout_, nullptr);
    if (pay) pay();
}

} // namespace steelwing
