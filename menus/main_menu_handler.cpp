/*
 * Runs the main menu's opening steps and routes its buttons to other screens. The opening steps
 * weigh the rate-us prompt, switch the menu music on and start the manager's reward sequence,
 * whose answer arrives through OnClaimReward. That event is listened to only between onEnabled and
 * onDisabled.
 */
#include "menus/main_menu_handler.h"

#include "menus/menu_steps.h"
#include "menus/sound_manager.h"

namespace steelwing {

SW_REGISTER_COMPONENT(MainMenuHandler)

namespace {

constexpr int firstOpening = 1;

} // namespace

void MainMenuHandler::onEnabled() { DailyRewardManager::OnClaimReward.add(this, &MainMenuHandler::showDailyReward); }

void MainMenuHandler::onDisabled() {
    DailyRewardManager::OnClaimReward.remove(this, &MainMenuHandler::showDailyReward);
}

void MainMenuHandler::onStarted() {
    weighRateUsPrompt();
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetMainMenuMusic(true);
    offerDueReward();
}

void MainMenuHandler::offerDueReward() {
    DailyRewardManager* manager = dailyReward.get();
    // Without a manager the flag is left as it is, so the offer is not lost.
    if (!DailyRewardManager::rewardDue || !manager) return;
    manager->startSequence(manager->ShowDailyAward());
}

// The reward stays due until its panel has come up, so a menu left before the offer arrives
// offers it again at its next opening.
void MainMenuHandler::showDailyReward() {
    // Leaving before the flag is cleared keeps the reward due when there is no panel to show it.
    if (!dailyRewardPanel) return;
    DailyRewardManager::rewardDue = false;
    menu_steps::show(dailyRewardPanel);
}

void MainMenuHandler::weighRateUsPrompt() {
    sw::SaveStore& saves = menu_steps::saves();
    const bool answered = saves.getInt(menu_steps::rateUsKey, 0) != 0;
    // The count is tested before it is raised: it reads 1, then 2, then 3 on the third opening,
    // where 3 % 3 is 0 and the prompt shows; 6 is the next hit.
    if (!answered && saves.getInt(menu_steps::rateItKey, firstOpening) % rateUsEveryOpenings == 0)
        menu_steps::show(rateUsDialogue);
    // Every opening counts, whether or not the prompt came up.
    saves.setInt(menu_steps::rateItKey, saves.getInt(menu_steps::rateItKey, firstOpening) + 1);
}

void MainMenuHandler::PlayButtonClicked() {
    menu_steps::playClick();
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->SetMainMenuMusic(false);
        sound->SetSelectionScreenMusic(true);
    }
    menu_steps::show(levelSelection);
    menu_steps::hide(dummyEnvironment);
    gameObject().setActive(false);
}

void MainMenuHandler::SettingsClicked() {
    menu_steps::playClick();
    menu_steps::show(settingsDialogue);
}

void MainMenuHandler::AboutUsClicked() {
    menu_steps::playClick();
    menu_steps::show(aboutUsDialogue);
}

} // namespace steelwing
