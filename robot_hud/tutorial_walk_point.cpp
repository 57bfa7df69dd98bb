/*
 * Narrows trigger entries down to the player's first one and turns it into a single call on the
 * tutorial.
 */
#include "robot_hud/tutorial_walk_point.h"

#include "robot_hud/scene_steps.h"
#include "robot_hud/tutorial_handler.h"

namespace steelwing {

SW_REGISTER_COMPONENT(TutorialWalkPoint)

void TutorialWalkPoint::onTriggerEnter(sw::Collider& other) {
    if (once || !scene_steps::isPlayer(other)) return;
    // Set before the handle is checked, so an entry without a tutorial also uses the point up.
    once = true;
    TutorialHandler* tutorial = tutorialHandler.get();
    if (!tutorial) return;
    if (isLevelComplete)
        tutorial->FinalPointReached();
    else
        tutorial->JoyStickTutorialEnd();
}

} // namespace steelwing
