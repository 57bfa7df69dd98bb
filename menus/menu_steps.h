#pragma once
// Small steps the robot mode's menu screens share: showing and hiding scene objects held by
// handle, the button-click sound, the save store and the reload of the robot scene. Each step
// does nothing when its object (or the sound service) is gone.
#include <string_view>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "menus/sound_manager.h"

namespace steelwing::menu_steps {

// The rate-us answer and the count of menu openings are kept under these two keys.
inline constexpr std::string_view rateUsKey = "RateUs";
inline constexpr std::string_view rateItKey = "RateIt";

// Every change between the robot mode's screens and the game is a reload of this scene.
inline constexpr const char* robotScene = "GamePlay";

using sw::setActive;
using sw::show;
using sw::hide;

inline void playClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonClickSound();
}

inline sw::SaveStore& saves() { return sw::Runtime::current().saves(); }

inline void reloadRobotScene() { sw::Runtime::current().scenes().loadScene(robotScene); }

} // namespace steelwing::menu_steps
