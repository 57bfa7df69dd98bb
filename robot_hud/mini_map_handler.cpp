/*
 * Enabling and disabling share one helper, which looks the map up afresh through the flying
 * controller's static instance, so nothing is remembered between the two calls.
 */
#include "robot_hud/mini_map_handler.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "flying/game_play_handler.h"
#include "kits/minimap/minimap.h"

namespace steelwing {

SW_REGISTER_COMPONENT(MiniMapHandler)

void MiniMapHandler::onEnabled() { setMapHolderActive(false); }

void MiniMapHandler::onDisabled() { setMapHolderActive(true); }

void MiniMapHandler::setMapHolderActive(bool active) {
    const std::string step = active ? "show" : "hide";
    const GamePlay_Handler* controller = GamePlay_Handler::instance.get();
    // A missing controller and a controller without a miniMap both give null here and share one
    // log line.
    const kits::Minimap* map = controller ? controller->miniMap.get() : nullptr;
    if (!map) {
        sw::Log::info(describe() + ": no flying controller with a miniMap; nothing to " + step);
        return;
    }
    sw::GameObject* holder = map->gameObject().parent();
    if (!holder) {
        sw::Log::info(describe() + ": the flying controller's miniMap has no parent object to " + step);
        return;
    }
    // Whatever else sits under the holder is switched along with the map.
    holder->setActive(active);
}

} // namespace steelwing
