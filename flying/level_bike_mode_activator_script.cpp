/*
 * The saved chapter number is the index into GameLevels, and the world at that index is switched
 * on as the gameplay scene starts.
 */
#include "flying/level_bike_mode_activator_script.h"

#include <string>

#include "engine/log.h"
#include "flying/route_steps.h"
#include "flying/store_link.h"
#include "state/game_constants_light_bike.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LevelBikeModeActivatorScript)

void LevelBikeModeActivatorScript::onStarted() {
    const int chapter = GameConstantsLightBike::getChapterLevel();
    sw::Log::info("Flying mode chapter " + std::to_string(chapter));
    // The sign is tested before the cast, since -1 as a size_t would be a huge index; with two
    // worlds, chapter 2 is logged and nothing is shown.
    if (chapter < 0 || static_cast<std::size_t>(chapter) >= GameLevels.size()) {
        sw::Log::error(describe() + ": no world for chapter " +
                       std::to_string(chapter) + " (GameLevels has " + std::to_string(GameLevels.size()) + ")");
        return;
    }
    route_steps::show(GameLevels[static_cast<std::size_t>(chapter)]);
}

void LevelBikeModeActivatorScript::CallUrlJump() { openStorePage(*this, otherGameUrl, "otherGameUrl"); }

} // namespace steelwing
