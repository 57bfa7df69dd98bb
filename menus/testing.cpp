/*
 * Forwards a button press to the sound service, if there is one.
 */
#include "menus/testing.h"

#include "menus/sound_manager.h"

namespace steelwing {

SW_REGISTER_COMPONENT(Testing)

void Testing::ButtonClicked() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonClickSound();
}

} // namespace steelwing
