/*
 * Saves the chapter the gameplay scene is to play; the endless start saves it before loading that
 * scene, because the scene's own set-up reads the number as it starts.
 */
#include "flying/light_bike_mode_selection_script.h"

#include "engine/runtime.h"
#include "flying/level_manager.h"
#include "flying/route_steps.h"
#include "state/game_constants_light_bike.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LightBikeModeSelectionScript)

void LightBikeModeSelectionScript::SetChapterSelected(int i) { GameConstantsLightBike::setChapterLevel(i); }

void LightBikeModeSelectionScript::StartEndlessLevel() {
    GameConstantsLightBike::setChapterLevel(LevelManager::endlessChapter);
    route_steps::show(LoadingScreen);
    sw::Runtime::current().scenes().loadScene("GamePlayFlyingCF");
}

} // namespace steelwing
