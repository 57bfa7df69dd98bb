/*
 * Each button sets the time scale back to 1 and plays the click before raising its event. Home and
 * restart raise the same one and differ only in the PlayLevel flag.
 */
#include "robot_hud/pause_handler.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "menus/sound_manager.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(PauseHandler)

namespace {

void playClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonClickSound();
}

} // namespace

void PauseHandler::ResumeClicked() {
    sw::Time::setTimeScale(1.0f);
    if (sw::GameObject* map = jetmap.get()) map->setActive(true);
    playClick();
    sw::GameObject& dialogue = gameObject();
    // The dialog is already inactive when subscribers receive it.
    dialogue.setActive(false);
    ShowGameControls.raise(&dialogue);
}

void PauseHandler::HomeClicked() {
    // PlayLevel has been false since the level started, so the reload opens the main menu.
    sw::Time::setTimeScale(1.0f);
    playClick();
    OnRestartPressed.raise();
}

void PauseHandler::RestartClicked() {
    // Set before the event, so a subscriber that reloads at once already finds it true.
    GameConstants::PlayLevel = true;
    sw::Time::setTimeScale(1.0f);
    playClick();
    OnRestartPressed.raise();
}

} // namespace steelwing
