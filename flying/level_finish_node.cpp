#include "flying/level_finish_node.h"

#include "flying/level_manager.h"
#include "flying/route_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LevelFinishNode)

// The sequence belongs to the level manager, so the finish may go once it has been reached.
void LevelFinishNode::onTriggerEnter(sw::Collider& other) {
    if (!route_steps::isVehicle(other) || !check) return;
    check = false;
    if (LevelManager* manager = LM.get()) manager->startSequence(manager->LevelCompleteCoRoutine());
}

} // namespace steelwing
