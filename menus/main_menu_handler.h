#pragma once
// The robot mode's main menu: play (on to the level selection), settings and about, and the
// rate-us prompt. The screen flow brings the menu up whenever "GamePlay" loads without a request
// to play or to open the level selection; every load recreates it, so the prompt is weighed once
// per load in which the menu shows.
//
// The prompt comes up on every third opening of the menu ("RateIt" counts them, from 1) until
// the player rates or asks never to be asked again ("RateUs" 1).
//
// When a day's reward is due (the daily reward manager reset a full day's account in this run),
// the menu asks the manager to offer it and brings up the reward panel when the offer comes.
#include "engine/component.h"
#include "state/daily_reward_manager.h"

namespace steelwing {

class MainMenuHandler : public sw::Component {
public:
    // Scene references.
    sw::Handle<sw::GameObject> aboutUsDialogue;
    sw::Handle<sw::GameObject> settingsDialogue;
    sw::Handle<sw::GameObject> levelSelection;
    sw::Handle<sw::GameObject> rateUsDialogue;
    sw::Handle<sw::GameObject> dummyEnvironment; // the menu's backdrop
    sw::Handle<DailyRewardManager> dailyReward;
    sw::Handle<sw::GameObject> dailyRewardPanel; // carries the DailyAwardHandler

    static constexpr int rateUsEveryOpenings = 3;

    void onEnabled() override;
    void onDisabled() override;
    // The menu is shown: weigh the prompt, start the menu music, offer a due daily reward.
    void onStarted() override;

    void PlayButtonClicked();
    void SettingsClicked();
    void AboutUsClicked();

    SW_COMPONENT(MainMenuHandler, SW_FIELD(aboutUsDialogue), SW_FIELD(settingsDialogue), SW_FIELD(levelSelection),
                 SW_FIELD(rateUsDialogue), SW_FIELD(dummyEnvironment), SW_FIELD(dailyReward),
                 SW_FIELD(dailyRewardPanel), SW_OP(PlayButtonClicked),
                 SW_OP(SettingsClicked), SW_OP(AboutUsClicked))

private:
    void weighRateUsPrompt();
    void offerDueReward();
    void showDailyReward();
};

} // namespace steelwing
