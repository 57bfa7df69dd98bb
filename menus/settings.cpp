/*
 * Connects the dialog's two sliders with the sound service in both directions and its buttons with
 * the shared menu steps.
 */
#include "menus/settings.h"

#include "menus/menu_steps.h"
#include "menus/sound_manager.h"

namespace steelwing {

SW_REGISTER_COMPONENT(settings)

void settings::onStarted() {
    SoundManager* sound = SoundManager::instance.get();
    // Without a sound service the sliders keep the positions the scene gave them.
    if (!sound) return;
    if (sw::Slider* music = musicSlider.get()) music->setValue(sound->musicValue);
    if (sw::Slider* effects = soundSlider.get()) effects->setValue(sound->soundValue);
}

void settings::MusicSliderValueChanged() {
    sw::Slider* slider = musicSlider.get();
    SoundManager* sound = SoundManager::instance.get();
    if (slider && sound) sound->musicValueChanged(slider->value());
}

void settings::SoundSliderValueChanged() {
    sw::Slider* slider = soundSlider.get();
    SoundManager* sound = SoundManager::instance.get();
    if (slider && sound) sound->soundValueChanged(slider->value());
}

void settings::RateUsClicked() {
    menu_steps::playClick();
    // Only the flag is written here; the dialog stays open.
    menu_steps::saves().setInt(menu_steps::rateUsKey, 1);
}

void settings::BackButtonClicked() {
    menu_steps::playClick();
    // The click is started before the reload is asked for.
    menu_steps::reloadRobotScene();
}

} // namespace steelwing
