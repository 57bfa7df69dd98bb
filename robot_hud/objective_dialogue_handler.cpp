/*
 * Stores and displays the objective text, and on OK sets the time scale to 1 before raising the
 * event. The dialog does not close itself here; it passes its own object to the subscribers.
 */
#include "robot_hud/objective_dialogue_handler.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "menus/sound_manager.h"

namespace steelwing {

SW_REGISTER_COMPONENT(ObjectiveDialogueHandler)

void ObjectiveDialogueHandler::onStarted() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayDialogueBoxSound();
}

void ObjectiveDialogueHandler::SetObjectiveText(const std::string& text) {
    objectiveText = text;
    if (sw::Text* field = objectiveTextField.get()) field->text = text;
}

void ObjectiveDialogueHandler::OkButtonClicked() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonClickSound();
    sw::Time::setTimeScale(1.0f);
    ShowControls.raise(&gameObject());
    // Runs after the event, so these controls end up active even if a subscriber has just hidden
    // them.
    for (const auto& control : commoncontrols)
        if (sw::GameObject* c = control.get()) c->setActive(true);
}

} // namespace steelwing
